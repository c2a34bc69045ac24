#include "mainwindow/BatchPipeline.h"

#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/PicBoxModule.h"
#include "framework/controls/Application.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"
#include "mainwindow/BatchContext.h"
#include "mainwindow/EventsWhileWaiting.h"
#include "mainwindow/OutputWriting.h"
#include "mainwindow/Window1.h"

namespace {
const QString SavePathKey = QStringLiteral("SavePath");

// The batches under way, outermost first: a batch dropped during another's event pump runs to
// its end inside it.
std::vector<BatchContext *> &RunningBatches()
{
    static std::vector<BatchContext *> batches;
    return batches;
}

// A batch's place among the batches under way, and the pipeline's own pointer to what it holds,
// for as long as it runs, however it ends.
template <class Running> class UnderWay {
public:
    UnderWay(BatchContext &batch, Running *&slot, Running &running) : slot_(slot), outer_(std::exchange(slot, &running))
    {
        RunningBatches().push_back(&batch);
    }
    ~UnderWay()
    {
        RunningBatches().pop_back();
        slot_ = outer_;
    }
    UnderWay(const UnderWay &) = delete;
    UnderWay &operator=(const UnderWay &) = delete;

private:
    Running *&slot_;
    Running *outer_;
};
} // namespace

QString BatchPipeline::SameFolderMessage()
{
    return QStringLiteral("Save path is identical to where the pictures are coming from. Please choose another "
                          "folder, to avoid ruining your original pictures");
}

bool BatchPipeline::PassesExtensionFilter(const QString &fileName)
{
    const QString extension = fileName.split(QLatin1Char('.')).last();
    // A name ending in a dot has no extension to look for.
    if (extension.isEmpty())
        return false;
    return QStringLiteral("gif bmp jpg jpeg png tif tiff").contains(extension, Qt::CaseInsensitive);
}

void BatchPipeline::Run(const fw::DragItem &item)
{
    if (!EnsureSaveFolder())
        return;
    const fw::FolderItemRef saveFolder = fw::GetFolderItem(Module1::Diko->Value(SavePathKey), fw::PathType::Shell);
    if (saveFolder) {
        // Temporary files of a run that was killed half-way.
        if (const int removed = fw::AtomicFile::RemoveStale(saveFolder->NativePath()))
            fw::System::DebugLog(QStringLiteral("Removed %1 stale temporary files").arg(removed));
    }

    const std::vector<fw::FolderItemRef> files = item.Files();
    BatchContext batch(files, saveFolder);
    batch.overlap = Overlap;
    batch.window = &window_;
    Running running{files, DecodeAhead([](const fw::FolderItem &file, fw::PictureRef into) {
                        return fw::Picture::Open(file, std::move(into));
                    }),
                    nullptr};
    // A tool that stopped answering in an earlier batch is tried afresh.
    if (RunningBatches().empty())
        ExifToolSession::TrySharedAfresh();
    // What the batches under way have written appears before anything of this one.
    for (BatchContext *outer : RunningBatches())
        OutputWriting::FinishPendingWrite(*outer);
    {
        const UnderWay<Running> underWay(batch, running_, running);
        try {
            for (size_t i = 0; i < files.size(); ++i) {
                if (HandlePicture(i, batch) == Outcome::EndBatch)
                    break;
            }
            OutputWriting::FinishPendingWrite(batch);
        } catch (...) {
            // The picture before the failure is written, as it always was before the next began.
            try {
                OutputWriting::FinishPendingWrite(batch);
            } catch (const fw::RuntimeException &error) {
                fw::System::DebugLog(error.Message);
            } catch (const std::exception &error) {
                fw::System::DebugLog(QString::fromLocal8Bit(error.what()));
            }
            throw;
        }
    }
    running.ahead.Cancel();
    if (!batch.report.IsEmpty() && window_.IsOpen())
        fw::MsgBox(batch.report.Message());
}

bool BatchPipeline::EnsureSaveFolder()
{
    fw::Dictionary &diko = *Module1::Diko;
    if (!diko.HasKey(SavePathKey))
        window_.PbSelect()->Push();
    if (!window_.IsOpen())
        return false;
    if (diko.HasKey(SavePathKey)) {
        fw::FolderItemRef folder = fw::GetFolderItem(diko.Value(SavePathKey), fw::PathType::Shell);
        if (!folder || !folder->Exists())
            window_.PbSelect()->Push();
    }
    return window_.IsOpen() && diko.HasKey(SavePathKey);
}

bool BatchPipeline::IsInSaveFolder(const fw::FolderItem &file) const
{
    const fw::Dictionary &diko = *Module1::Diko;
    if (!diko.HasKey(SavePathKey))
        return false;
    const QString stored = diko.Value(SavePathKey);
    const fw::FolderItemRef parent = file.Parent();
    if (!parent)
        return false;
    if (parent->ShellPath().compare(stored, Qt::CaseInsensitive) == 0)
        return true;
    // The same folder reached another way (links, "..", doubled slashes, another mount) is the
    // same folder.
    const fw::FolderItemRef saveFolder = fw::GetFolderItem(stored, fw::PathType::Shell);
    return saveFolder && (parent->CanonicalPath().compare(saveFolder->CanonicalPath(), Qt::CaseInsensitive) == 0 ||
                          parent->IsSameFile(*saveFolder));
}

BatchPipeline::Outcome BatchPipeline::HandlePicture(size_t index, BatchContext &batch)
{
    const fw::FolderItemRef &file = running_->files[index];
    if (IsInSaveFolder(*file)) {
        OutputWriting::FinishPendingWrite(batch);
        batch.report.Stopped(SameFolderMessage());
        return Outcome::EndBatch;
    }
    if (!PassesExtensionFilter(file->Name()))
        return Outcome::Next;
    if (!LetEventsRunUntilDecoded(index)) {
        OutputWriting::FinishPendingWrite(batch);
        return Outcome::EndBatch;
    }

    Composed composed;
    QString notRead;
    try {
        composed = Compose(index);
    } catch (const fw::IOException &error) {
        notRead = error.Message;
    } catch (const fw::UnsupportedFormatException &error) {
        notRead = error.Message;
    } catch (const fw::OutOfBoundsException &error) {
        notRead = error.Message;
    }
    // The picture before this one appears, stamped, before this one is shown or reported.
    if (OutputWriting::FinishPendingWrite(batch) == OutputWriting::Result::EndBatch)
        return Outcome::EndBatch;
    if (composed.windowGone)
        return Outcome::EndBatch;
    if (!composed.output) {
        batch.report.NotWritten(file->Name(), notRead);
        return Outcome::Next;
    }
    window_.p = composed.preview;
    window_.CvsPreview()->SetBackdrop(window_.p);

    Outcome outcome = Outcome::Next;
    if (!window_.CkbxPrepareOnly()->Value() &&
        OutputWriting::WriteOutputPicture(window_, composed.output, file, batch) == OutputWriting::Result::EndBatch)
        outcome = Outcome::EndBatch;
    Recycle(std::move(composed.output));
    return outcome;
}

bool BatchPipeline::LetEventsRunUntilDecoded(size_t index)
{
    // One picture at a time, and in prepare-only mode, events run only where they always did.
    if (!Overlap || window_.CkbxPrepareOnly()->Value())
        return true;
    Running &running = *running_;
    if (!running.ahead.Holds(running.files[index]))
        running.ahead.Start(running.files[index], std::move(running.spare));
    fw::Application::Instance().DoEvents();
    EventsWhileWaiting::RunEventsUntil([&] { return !window_.IsOpen(); },
                                       [&](auto turn) { return running.ahead.WaitFor(turn); });
    return window_.IsOpen();
}

fw::PictureRef BatchPipeline::OpenSource(size_t index)
{
    Running &running = *running_;
    const fw::FolderItemRef &file = running.files[index];
    fw::PictureRef source =
        running.ahead.Holds(file) ? running.ahead.Take() : fw::Picture::Open(*file, std::move(running.spare));
    if (!Overlap)
        return source;
    // A GIF's palette and index data come on top of the pictures in hand: the next picture is
    // decoded once this one is written, so that no third full-size picture is alive meanwhile.
    if (!window_.CkbxPrepareOnly()->Value() &&
        OutputWriting::ChosenFormat(window_, file->Name()).key.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        return source;
    for (size_t next = index + 1; next < running.files.size(); ++next) {
        if (PassesExtensionFilter(running.files[next]->Name())) {
            running.ahead.Start(running.files[next], std::move(running.spare));
            break;
        }
    }
    return source;
}

void BatchPipeline::Recycle(fw::PictureRef picture)
{
    if (!running_ || !picture || picture.use_count() != 1)
        return;
    fw::PictureRef &spare = running_->spare;
    if (!spare || int64_t(spare->Width()) * spare->Height() < int64_t(picture->Width()) * picture->Height())
        spare = std::move(picture);
}

BatchPipeline::Composed BatchPipeline::Compose(size_t index)
{
    const fw::Canvas &preview = *window_.CvsPreview();
    const int previewWidth = preview.Width();
    const int previewHeight = preview.Height();
    auto shown = std::make_shared<fw::Picture>(previewWidth, previewHeight);

    fw::PictureRef source = OpenSource(index);
    const fw::PictureRef fit =
        PicBoxModule::PicBoxResizeToFit(source, previewWidth, previewHeight, PicBoxModule::ThinSides::KeepOnePixel);
    const double x = (double(previewWidth) - double(fit->Width())) / 2.0;
    const double y = (double(previewHeight) - double(fit->Height())) / 2.0;
    shown->Graphics().DrawPicture(*fit, x, y);
    const float offX = float(x);
    const float offY = float(y);
    if (!LetEventsRunBetweenSteps())
        return {nullptr, nullptr, true};

    const fw::PictureRef output = MakeOutputPicture(source);
    Recycle(std::move(source));
    const double scale = double(output->Width() + output->Height()) / double(fit->Width() + fit->Height());

    DrawText(*output, scale, offX, offY);
    if (!LetEventsRunBetweenSteps())
        return {nullptr, nullptr, true};
    DrawLogo(*output, scale, offX, offY);
    return {output, shown};
}

bool BatchPipeline::LetEventsRunBetweenSteps()
{
    if (!Overlap || window_.CkbxPrepareOnly()->Value())
        return true;
    fw::Application::Instance().DoEvents();
    return window_.IsOpen();
}

fw::PictureRef BatchPipeline::MakeOutputPicture(fw::PictureRef &source) const
{
    const QSize sourceSize(source->Width(), source->Height());
    QSize size = sourceSize;
    const bool fitted = !window_.CkbxSize()->Value();
    if (fitted) {
        // A size field that reads below 1 keeps the source's size on that side.
        int64_t width = fw::ToInt64(fw::Val(window_.TfWidth()->Text()));
        int64_t height = fw::ToInt64(fw::Val(window_.TfHeight()->Text()));
        if (width < 1)
            width = sourceSize.width();
        if (height < 1)
            height = sourceSize.height();
        // The size of an empty source-sized picture fitted into the typed box; the picture
        // limits apply to that size, not to the box.
        try {
            size = PicBoxModule::FitSize(sourceSize.width(), sourceSize.height(), width, height,
                                         PicBoxModule::ThinSides::KeepOnePixel);
        } catch (const fw::OutOfBoundsException &) {
            throw fw::OutOfBoundsException(
                QStringLiteral("at the size typed (%1 x %2) it would be larger than %3 pixels on a side")
                    .arg(width)
                    .arg(height)
                    .arg(fw::Picture::MaxSide));
        }
    }
    const bool withAlpha = !fitted || !PicBoxModule::WhiteTransparentMode();
    if (withAlpha && size == sourceSize)
        return fw::Picture::TakeAsAlphaPicture(std::move(source));
    const fw::PictureRef output =
        fitted ? PicBoxModule::NewFitPicture(size) : std::make_shared<fw::Picture>(size.width(), size.height());
    output->Graphics().DrawPicture(*source, 0, 0, output->Width(), output->Height(), 0, 0, sourceSize.width(),
                                   sourceSize.height());
    return output;
}
