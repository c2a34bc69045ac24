/*
 * Points the application's folders, screen and message boxes at the benchmark's own, starts it,
 * then fills the main window's controls with the scene. The redirections come first, so startup
 * already runs under them.
 */
#include "bench/BenchWindow.h"

#include "app/Module1.h"
#include "app/startup/App.h"
#include "app/startup/Startup.h"
#include "bench/BenchScene.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Screen.h"
#include "framework/controls/Slider.h"
#include "framework/core/Text.h"
#include "mainwindow/Window1.h"
#include "overlays/PicBox.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"

#include <QDir>
#include <cstdio>

using namespace BenchScene;

std::shared_ptr<Window1> OpenBenchWindow(const QString &work, const QString &out, int formatOption, bool stamp)
{
    qputenv("HOME", (work + "/home").toUtf8());
    qputenv("XDG_DATA_HOME", (work + "/home/data").toUtf8());
    // The measurements of a run share `work`, so what an earlier one saved here must not carry
    // over.
    QDir(work + "/home").removeRecursively();
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1000)});
    // A message at the end of a batch goes to the log instead of waiting for a click.
    fw::Seams::SetMsgBoxHandler([](const QString &text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    EarlyStartup();
    App::Instance().Launch([] {});
    Module1::Diko->SetValue("savePath", out);
    if (stamp)
        Module1::Diko->SetValue("FileInfo", fw::EncodeHex(Notice.toUtf8()));
    auto window = Window1::Instance();
    const fw::Canvas &preview = *window->CvsPreview();
    // A mismatch is only reported; the boxes below still take their fixed window coordinates.
    if (QRect(preview.Left(), preview.Top(), preview.Width(), preview.Height()) != Preview)
        std::fprintf(stderr, "the preview is not where the scene expects it\n");

    fw::DragItem logo;
    logo.FilePaths = {LogoFile()};
    window->PicBox1()->Event_DropObject(logo, 0);
    // After the drop, so these bounds replace any the drop gave the box.
    window->PicBox1()->SetBounds(LogoBoxRect.x(), LogoBoxRect.y(), LogoBoxRect.width(), LogoBoxRect.height());
    window->PicBox1()->Snapshot(); // the box shows its logo once it has painted
    window->TextBox1()->TextArea1()->SetStyledText(fw::StyledText(
        Line, fw::TextStyle{.Font = "DejaVu Sans", .Size = TextSize, .Bold = true, .TextColor = Qt::white}));
    // 80 of 255 leaves an opacity of 175/255, about 0.69, as for the other tools.
    window->SliderTransparencyText()->SetValue(TextTransparency);
    window->CvsWatermark()->SetBounds(TextBoxRect.x(), TextBoxRect.y(), TextBoxRect.width(), TextBoxRect.height());
    window->RbtnFileFormat(formatOption)->SetValue(true);
    return window;
}
