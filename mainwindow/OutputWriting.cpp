#include "mainwindow/OutputWriting.h"

#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/Module1Output.h"
#include "framework/controls/Application.h"
#include "framework/controls/EventsWhileWaiting.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/GifDocument.h"
#include "mainwindow/BatchContext.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/Window1.h"

#include <QFile>
#include <QScopeGuard>
#include <chrono>
#include <future>

namespace OutputWriting {
namespace {
// The longest name a folder can hold, in bytes.
constexpr qsizetype MaxNameBytes = 255;

std::function<void()> &BeforeStamping()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()> &BeforeEncoding()
{
    static std::function<void()> hook;
    return hook;
}

std::optional<std::chrono::milliseconds> &GraceOnClose()
{
    static std::optional<std::chrono::milliseconds> grace;
    return grace;
}

QString LastPiece(const QString &name) { return name.split(QLatin1Char('.')).last(); }

// A full disk, a read-only folder, a folder in the target's place: the next pictures of the drop
// would fail alike, so it stops here; what was written stays.
Result Stopped(BatchContext &batch, const QString &sourceName, const fw::FolderItemRef &folder,
               const fw::IOException &error)
{
    batch.report.Stopped(QStringLiteral("Writing stopped at \"") + sourceName + QStringLiteral("\". ") + error.Message +
                         QStringLiteral(". The pictures written before it stay in ") + folder->NativePath() +
                         QStringLiteral("."));
    return Result::Stop;
}

struct Target {
    fw::FolderItemRef file;
    QString key;
};

// The target for the source under the chosen format, under a name the batch has not written.
Target ChooseTarget(Window1 &window, const fw::FolderItem &folder, const fw::FolderItem &source,
                    const OutputNames &names)
{
    Target target{folder.Child(source.Name()), {}};
    const FormatChoice choice = ChosenFormat(window, source.Name());
    target.key = choice.key;
    if (!choice.extension.isEmpty())
        target.file = Module1::Extension(target.file, choice.extension);
    const QString free = names.Free(folder, target.file->Name());
    if (free != target.file->Name())
        target.file = folder.Child(free);
    return target;
}

// Renames a written (and stamped) temporary file onto its target, unless it would reach a
// source now, and records what happened.
Result Commit(PendingWrite &write, BatchContext &batch)
{
    // The stamping has ended by now (CollectPending waited for it).
    const Module1::Stamping stamping = write.stamping.valid() ? write.stamping.get() : Module1::Stamping{};
    try {
        // Checked again right before the rename: whatever the save folder's path has become,
        // no source is replaced and nothing lands beside the sources.
        if (batch.sources.Reaches(*write.out)) {
            write.out->Discard();
            batch.report.Stopped(BatchPipeline::SameFolderMessage());
            return Result::Stop;
        }
        write.out->Commit();
    } catch (const fw::IOException &error) {
        return Stopped(batch, write.source->Name(), write.folder, error);
    }
    batch.names.Written(*write.folder, write.target->Name());
    if (stamping.outcome == Module1::Stamping::Outcome::Failed)
        batch.report.Unstamped(write.target->Name(), stamping.problem);
    else if (stamping.outcome == Module1::Stamping::Outcome::Unmarked)
        batch.report.Unmarked(write.target->Name(), stamping.problem);
    return Result::Written;
}

// A picture whose writer refused it for its own reasons: skipped, and told of.
Result NotEncoded(BatchContext &batch, const PendingWrite &write, const QString &why)
{
    fw::System::DebugLog(QStringLiteral("Skipped ") + write.source->NativePath() + QStringLiteral(": ") + why);
    batch.report.NotWritten(write.source->Name(), why);
    return Result::Skipped;
}

// Waits for the picture's encoding, running events meanwhile. Nothing when it is encoded and goes
// on to its stamping and rename; else what ended its write. One still being encoded when the
// window goes (the program quitting) is not written; one already encoded goes on.
std::optional<Result> AwaitEncoding(PendingWrite &write, BatchContext &batch)
{
    // Not encoded: the encoding still ends before its file goes (the future waits for it).
    if (!fw::RunEventsUntilReady(write.encoding, [&] { return batch.WindowGone(); }))
        return Result::Stop;
    QString notWritten;
    try {
        notWritten = write.encoding.get();
    } catch (const fw::IOException &error) {
        return Stopped(batch, write.source->Name(), write.folder, error);
    }
    if (write.output)
        batch.written = std::move(write.output);
    if (!notWritten.isEmpty())
        return NotEncoded(batch, write, notWritten);
    if (BeforeStamping())
        BeforeStamping()();
    return std::nullopt;
}

// Waits for the stamping, if any, and renames the picture into place. Once the window is gone (the
// program closing) a tool that answers finishes, but one that has stopped answering must not hold
// the program: after the grace its picture stays whole, unstamped, under its name.
Result AwaitStampingAndCommit(PendingWrite &write, BatchContext &batch)
{
    std::future<Module1::Stamping> &stamping = write.stamping;
    if (stamping.valid() && !fw::RunEventsUntilReady(stamping, [&] { return batch.WindowGone(); })) {
        const auto deadline = std::chrono::steady_clock::now() + GraceOnClose().value_or(StampingGraceOnClose);
        if (!fw::RunEventsUntilReady(stamping, [&] { return std::chrono::steady_clock::now() >= deadline; })) {
            ExifToolSession::InterruptShared();
            stamping.wait();
        }
    }
    return Commit(write, batch);
}

QString SavedText(bool saved) { return saved ? QStringLiteral("True") : QStringLiteral("False"); }

// Leaves the picture waiting to be written. One already waiting would be replaced, and lost
// without a word: the batch must have collected it first.
Result MakePending(BatchContext &batch, PendingWrite &&write)
{
    if (batch.pending)
        throw fw::RuntimeException(QStringLiteral("a picture was still waiting to be written"));
    batch.pending.emplace(std::move(write));
    return Result::Written;
}
} // namespace

FormatChoice ChoiceFor(int optionIndex, const QString &sourceName)
{
    switch (optionIndex) {
    case 0: return {LastPiece(sourceName), QString()};
    case 1: return {QStringLiteral("bmp"), QStringLiteral("bmp")};
    case 2: return {QStringLiteral("gif"), QStringLiteral("gif")};
    case 3: return {QStringLiteral("jpeg"), QStringLiteral("jpeg")};
    case 4: return {QStringLiteral("png"), QStringLiteral("png")};
    case 5: return {QStringLiteral("tif"), QStringLiteral("tiff")};
    default: return {};
    }
}

FormatChoice ChosenFormat(Window1 &window, const QString &sourceName)
{
    for (int i = 0; i <= 5; ++i) {
        if (fw::RadioButton *option = window.RbtnFileFormat(i); option && option->Value())
            return ChoiceFor(i, sourceName);
    }
    return {};
}

bool SaveGif(const fw::Picture &picture, const fw::FolderItemRef &target)
{
    const bool saved = fw::SaveAsGIFMBS(target, fw::GifDocumentFor(picture));
    fw::System::DebugLog(QStringLiteral("savedGif : ") + SavedText(saved));
    return saved;
}

bool SaveGif(const fw::Picture &picture, fw::AtomicFile &out)
{
    const bool saved = fw::SaveAsGIFMBS(out, fw::GifDocumentFor(picture));
    fw::System::DebugLog(QStringLiteral("savedGif : ") + SavedText(saved));
    return saved;
}

bool IsStamped(const QString &key)
{
    const QString k = key.toLower();
    return k == QLatin1String("jpg") || k == QLatin1String("jpeg") || k == QLatin1String("tif") ||
           k == QLatin1String("tiff");
}

bool HasWriter(const QString &key)
{
    static const QStringList keys{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                  QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp"),
                                  QStringLiteral("gif")};
    return keys.contains(key, Qt::CaseInsensitive);
}

QString Encode(const QString &key, const fw::PictureRef &output, fw::AtomicFile &out)
{
    const QString k = key.toLower();
    bool written = true;
    try {
        if (BeforeEncoding())
            BeforeEncoding()();
        if (k == QLatin1String("png")) {
            output->Save(out, fw::Picture::SaveAsPNG, fw::Picture::QualityDefault);
        } else if (k == QLatin1String("jpg") || k == QLatin1String("jpeg")) {
            output->Save(out, fw::Picture::SaveAsJPEG, fw::Picture::QualityDefault);
        } else if (k == QLatin1String("tif") || k == QLatin1String("tiff")) {
            written = Module1::SaveRGB(output, out);
        } else if (k == QLatin1String("bmp")) {
            output->Save(out, fw::Picture::SaveAsWindowsBMP, fw::Picture::QualityDefault);
        } else if (k == QLatin1String("gif")) {
            written = SaveGif(*output, out);
        } else {
            return QStringLiteral("No writer for \"") + key + QStringLiteral("\"");
        }
    } catch (const fw::UnsupportedFormatException &error) {
        return error.Message;
    }
    return written ? QString() : QStringLiteral("the %1 writer failed").arg(key.toUpper());
}

Result WriteOutputPicture(Window1 &window, const fw::PictureRef &output, const fw::FolderItemRef &source, size_t queued,
                          BatchContext &batch)
{
    const fw::FolderItemRef folder =
        fw::GetFolderItem(Module1::Diko->Value(QStringLiteral("SavePath")), fw::PathType::Shell);
    if (!folder)
        throw fw::NilObjectException(QStringLiteral("No save folder"));

    fw::Application::Instance().DoEvents();
    // Whatever ran meanwhile may have closed or replaced the window: nothing more is written.
    if (batch.WindowGone())
        return Result::Stop;

    const Target target = ChooseTarget(window, *folder, *source, batch.names);
    if (!HasWriter(target.key)) {
        batch.report.NotWritten(source->Name(), QStringLiteral("no picture format is written for the extension \"") +
                                                    target.key + QStringLiteral("\"; choose an output format"));
        return Result::Skipped;
    }
    if (QFile::encodeName(target.file->Name()).size() > MaxNameBytes) {
        batch.report.NotWritten(source->Name(),
                                QStringLiteral("its output name would be longer than a file name can be"));
        return Result::Skipped;
    }
    if (target.key.compare(QLatin1String("tif"), Qt::CaseInsensitive) == 0)
        fw::System::DebugLog(QStringLiteral("--->") + target.key + QStringLiteral(" ") + target.file->NativePath());

    try {
        PendingWrite write{.queued = queued,
                           .out = std::make_unique<fw::AtomicFile>(target.file->NativePath()),
                           .target = target.file,
                           .folder = folder,
                           .source = source};
        std::optional<Module1::CopyrightOrder> order;
        if (IsStamped(target.key))
            order = Module1::CopyrightOrderFor(std::make_shared<fw::FolderItem>(write.out->TempPath()));
        // The encoder works on the batch's encoding thread while the window answers.
        write.encoding =
            batch.encodingThread.Run([key = target.key, picture = output, out = write.out.get()]() mutable {
                // Let go of the picture before the result is ready: whoever sees it may keep its memory.
                const auto release = qScopeGuard([&] { picture.reset(); });
                return Encode(key, picture, *out);
            });
        if (!order && BatchPipeline::Overlap &&
            qint64(output->Width()) * output->Height() <= OverlappedEncodingPixels) {
            // A small picture is encoded while the next one is composed: for it, each step's
            // fixed costs weigh as much as the work. It appears when the batch collects it.
            write.output = output;
            return MakePending(batch, std::move(write));
        }
        if (const std::optional<Result> ended = AwaitEncoding(write, batch))
            return *ended;
        // The window may have closed meanwhile (the program quitting): the picture is then not
        // written, as if it had closed just before.
        if (batch.WindowGone())
            return Result::Stop;
        if (order) {
            order->shownAs = target.file->NativePath();
            // ExifTool stamps the file while the batch composes the next picture; the file
            // appears when the batch collects it, before anything else of the batch is shown or
            // written.
            write.stamping = Module1::StampLater(*order);
            if (BatchPipeline::Overlap)
                return MakePending(batch, std::move(write));
        }
        return AwaitStampingAndCommit(write, batch);
    } catch (const fw::IOException &error) {
        return Stopped(batch, source->Name(), folder, error);
    }
}

Result CollectPending(BatchContext &batch)
{
    if (!batch.pending)
        return Result::Written;
    // Taken first: however its collection ends, it is never collected twice.
    PendingWrite write = std::move(*batch.pending);
    batch.pending.reset();
    if (write.encoding.valid()) {
        if (const std::optional<Result> ended = AwaitEncoding(write, batch))
            return *ended;
    }
    return AwaitStampingAndCommit(write, batch);
}

namespace Seams {
void SetBeforeStamping(std::function<void()> hook) { BeforeStamping() = std::move(hook); }
void SetBeforeEncoding(std::function<void()> hook) { BeforeEncoding() = std::move(hook); }
void SetStampingGraceOnClose(std::optional<std::chrono::milliseconds> grace) { GraceOnClose() = grace; }
} // namespace Seams

} // namespace OutputWriting
