#include "mainwindow/OutputWriting.h"

#include "app/Module1.h"
#include "app/Module1Output.h"
#include "framework/controls/Application.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/GifDocument.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/Window1.h"

namespace OutputWriting {
namespace {
QString LastPiece(const QString &name) { return name.split(QLatin1Char('.')).last(); }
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
    fw::System::DebugLog(QStringLiteral("savedGif : ") + (saved ? QStringLiteral("True") : QStringLiteral("False")));
    return saved;
}

bool WriteWithKey(const QString &key, const fw::PictureRef &output, const fw::FolderItemRef &target)
{
    const QString k = key.toLower();
    if (k == QLatin1String("png")) {
        output->Save(target, fw::Picture::SaveAsPNG, fw::Picture::QualityDefault);
    } else if (k == QLatin1String("jpg") || k == QLatin1String("jpeg")) {
        output->Save(target, fw::Picture::SaveAsJPEG, fw::Picture::QualityDefault);
        Module1::Copyright(target);
    } else if (k == QLatin1String("tif")) {
        fw::System::DebugLog(QStringLiteral("--->") + key + QStringLiteral(" ") + target->NativePath());
        Module1::SaveRGB(output, target, 0);
        Module1::Copyright(target);
    } else if (k == QLatin1String("tiff")) {
        Module1::SaveRGB(output, target, 0);
        Module1::Copyright(target);
    } else if (k == QLatin1String("bmp")) {
        output->Save(target, fw::Picture::SaveAsWindowsBMP, fw::Picture::QualityDefault);
    } else if (k == QLatin1String("gif")) {
        SaveGif(*output, target);
    } else {
        return false;
    }
    return true;
}

Result WriteOutputPicture(Window1 &window, const fw::PictureRef &output, const fw::FolderItemRef &source)
{
    fw::FolderItemRef folder = fw::GetFolderItem(Module1::Diko->Value(QStringLiteral("SavePath")), fw::PathType::Shell);
    if (!folder)
        throw fw::NilObjectException(QStringLiteral("No save folder"));
    fw::FolderItemRef target = folder->Child(source->Name());

    fw::Application::Instance().DoEvents();
    // Whatever ran meanwhile may have closed or replaced the window: the batch ends with it.
    if (!window.IsOpen())
        return Result::EndBatch;

    try {
        FormatChoice choice;
        for (int i = 0; i <= 5; ++i) {
            if (fw::RadioButton *option = window.RbtnFileFormat(i); option && option->Value()) {
                choice = ChoiceFor(i, source->Name());
                if (!choice.extension.isEmpty())
                    target = Module1::Extension(target, choice.extension);
                break;
            }
        }
        // Never overwrite the source itself, whatever path leads to it.
        if (target->IsSameFile(*source)) {
            fw::MsgBox(BatchPipeline::SameFolderMessage());
            return Result::EndBatch;
        }
        return WriteWithKey(choice.key, output, target) ? Result::Written : Result::Skipped;
    } catch (const fw::UnsupportedFormatException &error) {
        fw::System::DebugLog(QStringLiteral("Skipped ") + source->NativePath() + QStringLiteral(": ") + error.Message);
        return Result::Skipped;
    }
}

} // namespace OutputWriting
