#include "mainwindow/OutputWriting.h"

#include "app/Module1.h"
#include "app/Module1Output.h"
#include "framework/controls/Application.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/GifDocument.h"
#include "mainwindow/BatchContext.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/Window1.h"

#include <QFile>

namespace OutputWriting {
namespace {
// The longest name a folder can hold, in bytes.
constexpr qsizetype MaxNameBytes = 255;

std::function<void()> &BeforeStamping()
{
    static std::function<void()> hook;
    return hook;
}

QString LastPiece(const QString &name) { return name.split(QLatin1Char('.')).last(); }

bool IsStamped(const QString &key)
{
    const QString k = key.toLower();
    return k == QLatin1String("jpg") || k == QLatin1String("jpeg") || k == QLatin1String("tif") ||
           k == QLatin1String("tiff");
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
    for (int i = 0; i <= 5; ++i) {
        if (fw::RadioButton *option = window.RbtnFileFormat(i); option && option->Value()) {
            const FormatChoice choice = ChoiceFor(i, source.Name());
            target.key = choice.key;
            if (!choice.extension.isEmpty())
                target.file = Module1::Extension(target.file, choice.extension);
            break;
        }
    }
    const QString free = names.Free(folder, target.file->Name());
    if (free != target.file->Name())
        target.file = folder.Child(free);
    return target;
}

// The stored notice stamped into the temporary file; the problem when that failed.
Module1::Stamping Stamp(const QString &key, const fw::AtomicFile &out)
{
    if (!IsStamped(key))
        return {};
    return Module1::Copyright(std::make_shared<fw::FolderItem>(out.TempPath()));
}

QString SavedText(bool saved) { return saved ? QStringLiteral("True") : QStringLiteral("False"); }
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

bool HasWriter(const QString &key)
{
    static const QStringList keys{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                  QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp"),
                                  QStringLiteral("gif")};
    return keys.contains(key, Qt::CaseInsensitive);
}

bool Encode(const QString &key, const fw::PictureRef &output, fw::AtomicFile &out)
{
    const QString k = key.toLower();
    if (k == QLatin1String("png")) {
        output->Save(out, fw::Picture::SaveAsPNG, fw::Picture::QualityDefault);
    } else if (k == QLatin1String("jpg") || k == QLatin1String("jpeg")) {
        output->Save(out, fw::Picture::SaveAsJPEG, fw::Picture::QualityDefault);
    } else if (k == QLatin1String("tif") || k == QLatin1String("tiff")) {
        if (k == QLatin1String("tif"))
            fw::System::DebugLog(QStringLiteral("--->") + key + QStringLiteral(" ") + out.Target());
        return Module1::SaveRGB(output, out);
    } else if (k == QLatin1String("bmp")) {
        output->Save(out, fw::Picture::SaveAsWindowsBMP, fw::Picture::QualityDefault);
    } else if (k == QLatin1String("gif")) {
        return SaveGif(*output, out);
    } else {
        throw fw::UnsupportedFormatException(QStringLiteral("No writer for \"") + key + QStringLiteral("\""));
    }
    return true;
}

Result WriteOutputPicture(Window1 &window, const fw::PictureRef &output, const fw::FolderItemRef &source,
                          BatchContext &batch)
{
    const fw::FolderItemRef folder =
        fw::GetFolderItem(Module1::Diko->Value(QStringLiteral("SavePath")), fw::PathType::Shell);
    if (!folder)
        throw fw::NilObjectException(QStringLiteral("No save folder"));

    fw::Application::Instance().DoEvents();
    // Whatever ran meanwhile may have closed or replaced the window: the batch ends with it.
    if (!window.IsOpen())
        return Result::EndBatch;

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

    try {
        fw::AtomicFile out(target.file->NativePath());
        if (!Encode(target.key, output, out)) {
            batch.report.NotWritten(source->Name(), QStringLiteral("the %1 writer failed").arg(target.key.toUpper()));
            return Result::Skipped;
        }
        if (BeforeStamping())
            BeforeStamping()();
        const Module1::Stamping stamping = Stamp(target.key, out);
        // Checked again right before the rename: whatever the save folder's path has become,
        // no source is replaced and nothing lands beside the sources.
        if (batch.sources.Reaches(out)) {
            out.Discard();
            batch.report.Stopped(BatchPipeline::SameFolderMessage());
            return Result::EndBatch;
        }
        out.Commit();
        batch.names.Written(*folder, target.file->Name());
        if (stamping.outcome == Module1::Stamping::Outcome::Failed)
            batch.report.Unstamped(target.file->Name(), stamping.problem);
        return Result::Written;
    } catch (const fw::UnsupportedFormatException &error) {
        fw::System::DebugLog(QStringLiteral("Skipped ") + source->NativePath() + QStringLiteral(": ") + error.Message);
        batch.report.NotWritten(source->Name(), error.Message);
        return Result::Skipped;
    } catch (const fw::IOException &error) {
        // A full disk, a read-only folder, a folder in the target's place: the next pictures
        // would fail alike, so the batch stops here; what was written stays.
        batch.report.Stopped(QStringLiteral("Writing stopped at \"") + source->Name() + QStringLiteral("\". ") +
                             error.Message + QStringLiteral(". The pictures written before it stay in ") +
                             folder->NativePath() + QStringLiteral("."));
        return Result::EndBatch;
    }
}

namespace Seams {
void SetBeforeStamping(std::function<void()> hook) { BeforeStamping() = std::move(hook); }
} // namespace Seams

} // namespace OutputWriting
