#include "mainwindow/BatchPipeline.h"

#include "app/Module1.h"
#include "app/PicBoxModule.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"
#include "mainwindow/BatchContext.h"
#include "mainwindow/OutputWriting.h"
#include "mainwindow/Window1.h"

namespace {
const QString SavePathKey = QStringLiteral("SavePath");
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
    for (const fw::FolderItemRef &file : files) {
        if (HandlePicture(file, batch) == Outcome::EndBatch)
            break;
    }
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

BatchPipeline::Outcome BatchPipeline::HandlePicture(const fw::FolderItemRef &file, BatchContext &batch)
{
    if (IsInSaveFolder(*file)) {
        batch.report.Stopped(SameFolderMessage());
        return Outcome::EndBatch;
    }
    if (!PassesExtensionFilter(file->Name()))
        return Outcome::Next;

    Composed composed;
    try {
        composed = Compose(*file);
    } catch (const fw::IOException &error) {
        batch.report.NotWritten(file->Name(), error.Message);
        return Outcome::Next;
    } catch (const fw::UnsupportedFormatException &error) {
        batch.report.NotWritten(file->Name(), error.Message);
        return Outcome::Next;
    } catch (const fw::OutOfBoundsException &error) {
        batch.report.NotWritten(file->Name(), error.Message);
        return Outcome::Next;
    }
    window_.p = composed.preview;
    window_.CvsPreview()->SetBackdrop(window_.p);

    if (window_.CkbxPrepareOnly()->Value())
        return Outcome::Next;
    return OutputWriting::WriteOutputPicture(window_, composed.output, file, batch) == OutputWriting::Result::EndBatch
               ? Outcome::EndBatch
               : Outcome::Next;
}

BatchPipeline::Composed BatchPipeline::Compose(const fw::FolderItem &file) const
{
    const fw::Canvas &preview = *window_.CvsPreview();
    const int previewWidth = preview.Width();
    const int previewHeight = preview.Height();
    auto shown = std::make_shared<fw::Picture>(previewWidth, previewHeight);

    fw::PictureRef source = fw::Picture::Open(file);
    const fw::PictureRef fit =
        PicBoxModule::PicBoxResizeToFit(source, previewWidth, previewHeight, PicBoxModule::ThinSides::KeepOnePixel);
    const double x = (double(previewWidth) - double(fit->Width())) / 2.0;
    const double y = (double(previewHeight) - double(fit->Height())) / 2.0;
    shown->Graphics().DrawPicture(*fit, x, y);
    const float offX = float(x);
    const float offY = float(y);

    const fw::PictureRef output = MakeOutputPicture(std::move(source));
    const double scale = double(output->Width() + output->Height()) / double(fit->Width() + fit->Height());

    DrawText(*output, scale, offX, offY);
    DrawLogo(*output, scale, offX, offY);
    return {output, shown};
}

fw::PictureRef BatchPipeline::MakeOutputPicture(fw::PictureRef source) const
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
