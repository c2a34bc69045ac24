#include "mainwindow/Window1.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Module1.h"
#include "framework/Dialogs.h"
#include "framework/System.h"
#include "framework/Text.h"

std::shared_ptr<Window1> Window1::Instance() { return fw::Window::Instance<Window1>(); }

void Window1::Layout()
{
    SetMenuBar(MainMenuBar::Instance());
    SetWidth(935);
    SetHeight(800);
    SetMinimumSize(64, 64);
    SetMaximumSize(32000, 32000);
    SetTitle(QStringLiteral("Stampella+"));
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetMaximizeButton(false);
    SetResizable(false);
    SetBackColor(QColor(255, 254, 254));
    Visible = true;
}

void Window1::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileSelectSavePath"), [this] { return FileSelectSavePath_Action(); });
    AddMenuHandler(QStringLiteral("FileFileInfo"), [this] { return FileFileInfo_Action(); });
    AddMenuHandler(QStringLiteral("ResetControlsPosition"), [this] { return ResetControlsPosition_Action(); });
}

void Window1::Event_Open()
{
    if (Module1::Diko->HasKey(QStringLiteral("LogoWhiteTransparent")))
        LogoWhiteTransparent = fw::ToInt64(fw::Val(Module1::Diko->Value(QStringLiteral("LogoWhiteTransparent"))));
}

bool Window1::Event_CancelClose(bool)
{
    Module1::Diko->SetValue(QStringLiteral("LogoWhiteTransparent"), fw::Str(LogoWhiteTransparent));
    return false;
}

void Window1::Event_Close()
{
    // A settings file that cannot be written must not keep the window open or the program running.
    try {
        Module1::SaveDiko();
    } catch (const fw::IOException &error) {
        fw::System::DebugLog(QStringLiteral("Settings not saved: ") + error.Message);
    }
    App::Instance().Quit(0);
}

bool Window1::FileSelectSavePath_Action() { return true; }

bool Window1::FileFileInfo_Action() { return true; }

bool Window1::ResetControlsPosition_Action()
{
    fw::MessageDialog dialog;
    dialog.Icon = 1;
    dialog.Message = QStringLiteral("Do you want to reset boxes position the way they were at first launch?");
    dialog.Explanation = QStringLiteral("This is useful if you moved boxes out of the window. ");
    dialog.ActionButton.Caption = QStringLiteral("Reset");
    dialog.CancelButton.Visible = true;
    dialog.AlternateActionButton.Visible = false;
    dialog.ShowModal();
    return true;
}
