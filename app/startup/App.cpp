/*
 * Handles the application's open, close and error events and its menu commands. Opening builds the
 * version text and fills the settings dictionary. The error handler and the close veto work
 * together through one flag, raised while the main window is closed and shown again.
 */
#include "app/startup/App.h"

#include "app/Module1.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Screen.h"
#include "framework/core/Text.h"
#include "help/Manual.h"
#include "mainwindow/Window1.h"

App::App() = default;

App &App::Instance() { return *static_cast<App *>(fw::Application::Current()); }

void App::Event_Open()
{
    // No dot goes between the minor and the bug number, so 3, 0 and 0 give "3.00".
    Version = fw::Str(MajorVersion) + QStringLiteral(".") + fw::Str(MinorVersion) + fw::Str(BugVersion);
    // The dictionary has to exist before the load, which returns at once while it is nil.
    Module1::Diko = std::make_shared<fw::Dictionary>();
    Module1::LoadDiko();

    const fw::ScreenInfo screen = fw::Screen::At(0);
    // One short side is enough: 1920 x 768 brings up the message because of its height. Start-up
    // goes on afterwards.
    if (screen.Width() < 935 || screen.Height() < 800) {
        fw::MsgBox(QStringLiteral("Screen too small.") + QStringLiteral("\n") +
                   QStringLiteral("Stampella+ requires 935x800 minimum") + QStringLiteral("\n") +
                   QStringLiteral("Sorry"));
    }
}

bool App::Event_CancelClose() { return dontclose; }

bool App::Event_UnhandledException(const fw::RuntimeException &)
{
    // The flag must not stay set, even when the recovery itself fails.
    struct ClearFlag {
        bool &flag;
        ~ClearFlag() { flag = false; }
    } clear{dontclose};
    // Raised before the Close, because Event_CancelClose answers with this flag and the veto must
    // hold while the window goes away.
    dontclose = true;
    Window1::Instance()->Close();
    Window1::Instance()->Show();
    return true;
}

bool App::WindowAboutStampella_Action()
{
    fw::MessageDialog dialog;
    dialog.Icon = 0;
    dialog.ActionButton.Caption = QStringLiteral("OK");
    dialog.CancelButton.Visible = false;
    dialog.AlternateActionButton.Visible = false;
    dialog.AlternateActionButton.Caption = QString();
    dialog.Message = QStringLiteral("Stampella+ Version ") + Version;
    dialog.Explanation = QStringLiteral("\u00A9 2026 Corvane. All rights reserved.");
    dialog.ShowModal();
    return false;
}

bool App::WindowMainWindow_Action()
{
    Window1::Instance()->Show();
    return true;
}

bool App::WindowManualHelp_Action()
{
    Manual::Instance()->Show();
    return true;
}
