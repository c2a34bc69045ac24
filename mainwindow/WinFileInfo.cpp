#include "mainwindow/WinFileInfo.h"

#include "app/CopyrightNotice.h"
#include "app/Module1.h"
#include "framework/controls/Keyboard.h"
#include "mainwindow/Window1.h"

namespace {

const QString FileInfoKey = QStringLiteral("FileInfo");

} // namespace

std::shared_ptr<WinFileInfo> WinFileInfo::Instance() { return fw::Window::Instance<WinFileInfo>(); }

void WinFileInfo::Layout()
{
    SetWidth(600);
    SetHeight(240);
    SetMinimumSize(64, 64);
    SetMaximumSize(32000, 32000);
    SetTitle(QStringLiteral("Image File Copyright Notice"));
    SetModal(true);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetMaximizeButton(true);
    SetResizable(true);
    Placement = fw::WindowPlacement::ParentWindow;
    Visible = true;
}

void WinFileInfo::CreateControls()
{
    fw::BuildDesign(*this, Design());
    TextArea1()->KeyDown = fw::Handler(this, &WinFileInfo::TextArea1_KeyDown);
    PbOK()->Action = fw::Handler(this, &WinFileInfo::PbOK_Action);
    PbCancel()->Action = fw::Handler(this, &WinFileInfo::PbCancel_Action);
    CvsClear()->MouseDown = fw::Handler(this, &WinFileInfo::CvsClear_MouseDown);
    CvsClear()->MouseUp = fw::Handler(this, &WinFileInfo::CvsClear_MouseUp);
}

// The menus update their enabled state each time one opens, so there is nothing to ask here.
void WinFileInfo::Event_Open()
{
    if (Module1::Diko->HasKey(FileInfoKey))
        TextArea1()->SetText(CopyrightNotice::FromStored(Module1::Diko->Value(FileInfoKey)));
}

bool WinFileInfo::TextArea1_KeyDown(fw::TextArea &sender, const QString &key)
{
    const char16_t code = key.isEmpty() ? 0 : key[0].unicode();
    if (code == 3 && fw::Keyboard::AsyncKeyDown(fw::Keyboard::KeypadEnter))
        return true;
    if (code == 13)
        return true;
    const char16_t sign = code == 3 ? u'\u00A9' : code == 18 ? u'\u00AE' : code == 20 ? u'\u2122' : 0;
    if (!sign)
        return false;
    sender.SetSelText(QString(QChar(sign)));
    return true;
}

void WinFileInfo::PbOK_Action(fw::PushButton &)
{
    // The same one-line text goes to the editor, the settings and the main window's label.
    // SetValue changes the settings in memory; Window1::Event_Close calls the saving.
    const QString notice = CopyrightNotice::OneLine(TextArea1()->Text());
    TextArea1()->SetText(notice);
    Module1::Diko->SetValue(FileInfoKey, CopyrightNotice::ToStored(notice));
    Window1::Instance()->LblFileInfo()->SetText(notice);
    Close();
}

void WinFileInfo::PbCancel_Action(fw::PushButton &) { Close(); }

bool WinFileInfo::CvsClear_MouseDown(fw::RectControl &, int, int) { return true; }

void WinFileInfo::CvsClear_MouseUp(fw::RectControl &sender, int x, int y)
{
    // Clears only on a release inside the control, so dragging out calls it off. The edges count:
    // at the design's width of 32, x = 32 still clears and 33 does not.
    if (x >= 0 && x <= sender.Width() && y >= 0 && y <= sender.Height())
        TextArea1()->SetText(QString());
}
