/*
 * Sets up the main window, connects its controls to their handlers and carries its state between
 * the settings and the screen. CreateControls builds the design before BindHandlers looks the
 * controls up in it. Event_Open then reads the save folder, watermark text, notice and logo mode
 * from Module1::Diko. On closing, Event_CancelClose puts the text and the logo mode back into
 * Diko, and Event_Close has Diko written out, so a value set later than that is not saved.
 */
#include "mainwindow/Window1.h"

#include "framework/text/Rtf.h"

#include "app/CopyrightNotice.h"
#include "app/MainMenuBar.h"
#include "app/Module1.h"
#include "framework/controls/Application.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Screen.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "mainwindow/WinFileInfo.h"

namespace {

const QString LogoWhiteTransparentKey = QStringLiteral("LogoWhiteTransparent");

// Below this available screen height the window takes its compact layout.
constexpr int CompactBelowHeight = 903;

// The top one control takes in the compact layout; its left edge and size stay as they are. Each
// name must be one that the design creates as a RectControl, because ApplyCompactLayout sets the
// top directly on what it finds.
struct CompactTop {
    const char *name;
    int top;
};
// In this order, after the editor's heights and before the window's height.
constexpr CompactTop CompactTops[] = {
    {"Label2", 122},
    {"CkbxPrepareOnly", 122},
    {"CvsPreview", 143},
    {"PbOpen", 685},
    {"PbSelect", 685},
    {"LblSavePath", 685},
    {"Label8", 716},
    {"Label3", 716},
    {"SliderTransparency", 719},
    {"SliderTransparencyText", 719},
};
// Has to leave room for the lowest rows of CompactTops: those at 719 have 31 pixels left above
// 750.
constexpr int CompactWindowHeight = 750;

} // namespace

std::shared_ptr<Window1> Window1::Instance() { return fw::Window::Instance<Window1>(); }

// The user cannot resize this window, so the height of 800 holds until ApplyCompactLayout lowers
// it to 750.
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
    // Centred on its parent window, as designed; only a modal window has a parent, so this one
    // opens where a window without one does.
    Placement = fw::WindowPlacement::ParentWindow;
    Visible = true;
}

void Window1::CreateControls()
{
    fw::BuildDesign(*this, Design());
    BindHandlers();
}

// Attached once the whole design stands, so that no design value runs a handler.
void Window1::BindHandlers()
{
    fw::Canvas &preview = *CvsPreview();
    TextBox1()->Open = fw::Handler(this, &Window1::TextBox1_Open);
    preview.Paint = fw::Handler(this, &Window1::CvsPreview_Paint);
    preview.DragEnter = fw::Handler(this, &Window1::CvsPreview_DragEnter);
    preview.DropObject = fw::Handler(this, &Window1::CvsPreview_DropObject);
    preview.DropAfterClose = fw::Handler(this, &Window1::CvsPreview_DropAfterClose);
    preview.Open = fw::Handler(this, &Window1::CvsPreview_Open);

    // This box and PicBox1 below are bound only when found, so the window also works without them.
    // The controls reached through their accessors are used directly and must exist in the design.
    if (auto *watermark = Find<fw::RectControl>(QStringLiteral("CvsWatermark"))) {
        watermark->MouseExit = fw::Handler(this, &Window1::CvsWatermark_MouseExit);
        watermark->MouseEnter = fw::Handler(this, &Window1::CvsWatermark_MouseEnter);
    }
    PbSelect()->Action = fw::Handler(this, &Window1::PbSelect_Action);
    if (auto *logoBox = Find<fw::RectControl>(QStringLiteral("PicBox1"))) {
        logoBox->MouseExit = fw::Handler(this, &Window1::PicBox1_MouseExit);
        logoBox->MouseEnter = fw::Handler(this, &Window1::PicBox1_MouseEnter);
    }

    fw::Canvas &icon = *CvsManual();
    icon.MouseDown = fw::Handler(this, &Window1::CvsManual_MouseDown);
    icon.MouseUp = fw::Handler(this, &Window1::CvsManual_MouseUp);
    icon.MouseEnter = fw::Handler(this, &Window1::CvsManual_MouseEnter);
    icon.MouseExit = fw::Handler(this, &Window1::CvsManual_MouseExit);

    fw::Slider &logoSlider = *SliderTransparency();
    logoSlider.ValueChanged = fw::Handler(this, &Window1::SliderTransparency_ValueChanged);
    logoSlider.Open = fw::Handler(this, &Window1::SliderTransparency_Open);
    logoSlider.Close = fw::Handler(this, &Window1::SliderTransparency_Close);

    PbOpen()->Action = fw::Handler(this, &Window1::PbOpen_Action);

    // The group's members 0 to 5 are the option indexes that OutputWriting::ChoiceFor takes, so
    // another format needs this bound raised as well.
    for (int index = 0; index <= 5; ++index) {
        fw::RadioButton &member = *RbtnFileFormat(index);
        member.Action = fw::Handler(this, &Window1::RbtnFileFormat_Action);
        member.Open = fw::Handler(this, &Window1::RbtnFileFormat_Open);
    }

    CkbxSize()->Action = fw::Handler(this, &Window1::CkbxSize_Action);
    CkbxSize()->Open = fw::Handler(this, &Window1::CkbxSize_Open);

    TfWidth()->KeyDown = fw::Handler(this, &Window1::TfWidth_KeyDown);
    TfWidth()->TextChange = fw::Handler(this, &Window1::TfWidth_TextChange);
    TfWidth()->Open = fw::Handler(this, &Window1::TfWidth_Open);
    TfHeight()->KeyDown = fw::Handler(this, &Window1::TfHeight_KeyDown);
    TfHeight()->TextChange = fw::Handler(this, &Window1::TfHeight_TextChange);
    TfHeight()->Open = fw::Handler(this, &Window1::TfHeight_Open);

    fw::Slider &textSlider = *SliderTransparencyText();
    textSlider.ValueChanged = fw::Handler(this, &Window1::SliderTransparencyText_ValueChanged);
    textSlider.Open = fw::Handler(this, &Window1::SliderTransparencyText_Open);
    textSlider.Close = fw::Handler(this, &Window1::SliderTransparencyText_Close);

    BvlFileInfo()->Action = fw::Handler(this, &Window1::BvlFileInfo_Action);
    CkbxPrepareOnly()->Open = fw::Handler(this, &Window1::CkbxPrepareOnly_Open);
    TimerSavePath()->Action = fw::Handler(this, &Window1::TimerSavePath_Action);
}

void Window1::AddMenuHandlers()
{
    // Handlers are filed under the menu item's name. The lambdas hold a plain pointer to this
    // window, so they are valid only while it lives.
    AddMenuHandler(FileSelectSavePath()->Name, [this] { return FileSelectSavePath_Action(); });
    AddMenuHandler(FileFileInfo()->Name, [this] { return FileFileInfo_Action(); });
    AddMenuHandler(ResetControlsPosition()->Name, [this] { return ResetControlsPosition_Action(); });
}

// The hold covers steps 2 to 5 and ends with its block, so the PassOn call has to stay after that
// block. The clamp turns a stored 7 into 1 and a stored -3 into 0. An available height of 902
// gives the compact layout, 903 keeps the full one.
void Window1::Event_Open()
{
    // 1. The save folder, or a question for one a second after the window opened.
    if (fw::FolderItemRef folder = StoredSaveFolder()) {
        LblSavePath()->SetText(folder->NativePath());
    } else {
        // A key present here means that a path was stored but StoredSaveFolder gave no folder for
        // it. With no key there is nothing to explain, and only the timer is started.
        if (Module1::Diko->HasKey(QStringLiteral("savePath")))
            fw::MsgBox(QStringLiteral("The save folder kept in the settings cannot be used: its path is not a "
                                      "complete path on one line. Please choose the save folder again."));
        // Single mode fires once for this start, and the work is then done by
        // TimerSavePath_Action, which BindHandlers attached.
        TimerSavePath()->SetRunMode(fw::Timer::Mode::Single);
    }

    {
        // The editor passes the text on once, after its transparency: each pass lays it out.
        const TextBox::PassOnHold hold(TextBox1());

        // 2. The watermark text.
        RestoreWatermarkText();

        // 3. The copyright notice.
        if (Module1::Diko->HasKey(QStringLiteral("FileInfo")))
            LblFileInfo()->SetText(CopyrightNotice::FromStored(Module1::Diko->Value(QStringLiteral("FileInfo"))));

        // 4. The logo's white mode: 0 or 1, whatever a hand-edited file holds.
        if (Module1::Diko->HasKey(LogoWhiteTransparentKey))
            LogoWhiteTransparent =
                std::clamp<int64_t>(fw::ToInt64(fw::Val(Module1::Diko->Value(LogoWhiteTransparentKey))), 0, 1);

        // 5. The text transparency, restored by the slider before the window opened.
        GiveEditorAlpha(SliderTransparencyText()->Value());
    }
    // The text canvas shows the text with its transparency.
    if (TextBox *editor = TextBox1())
        editor->PassOn();

    // 6. The compact layout on short screens.
    if (fw::Screen::At(0).AvailableHeight() < CompactBelowHeight)
        ApplyCompactLayout();
}

void Window1::ApplyCompactLayout()
{
    ShrinkEditorForCompactLayout();
    for (const CompactTop &row : CompactTops)
        Find<fw::RectControl>(QString::fromLatin1(row.name))->SetTop(row.top);
    SetHeight(CompactWindowHeight);
}

// Stores what only the live controls and this object hold, while the editor can still be read. It
// has to come before Event_Close, which writes the settings file. The values go into memory only,
// so a repeated call merely overwrites them.
bool Window1::Event_CancelClose(bool)
{
    StoreWatermarkText();
    Module1::Diko->SetValue(LogoWhiteTransparentKey, fw::Str(LogoWhiteTransparent));
    // False lets the closing go on.
    return false;
}

// The controls have stored their state by now; the file gets everything.
void Window1::Event_Close()
{
    // A settings file that cannot be written must not keep the window open or the program running.
    try {
        // Only an IOException is absorbed and logged; any other failure leaves this function
        // before Quit is reached.
        Module1::SaveDiko();
    } catch (const fw::IOException &error) {
        fw::System::DebugLog(QStringLiteral("Settings not saved: ") + error.Message);
    }
    // Placed after the catch so that it runs whether or not the file was written: closing this
    // window ends the program.
    fw::Application::Instance().Quit(0);
}

bool Window1::FileSelectSavePath_Action()
{
    // Pushes the button instead of repeating its work, so the menu item and the button both go
    // through PbSelect_Action.
    PbSelect()->Push();
    return true;
}

bool Window1::FileFileInfo_Action()
{
    WinFileInfo::Instance()->Show();
    return true;
}

void Window1::BvlFileInfo_Action(fw::BevelButton &) { WinFileInfo::Instance()->Show(); }

bool Window1::ResetControlsPosition_Action()
{
    fw::MessageDialog dialog;
    dialog.Icon = 1;
    dialog.Message = QStringLiteral("Do you want to reset boxes position the way they were at first launch?");
    dialog.Explanation = QStringLiteral("This is useful if you moved boxes out of the window. ");
    dialog.ActionButton.Caption = QStringLiteral("Reset");
    dialog.CancelButton.Visible = true;
    dialog.AlternateActionButton.Visible = false;
    // Any other answer leaves both boxes where they are.
    if (dialog.ShowModal() == fw::MessageDialog::Button::Action) {
        // Only the places: the boxes keep their sizes and store their places when they close.
        if (auto *logoBox = Find<fw::RectControl>(QStringLiteral("PicBox1"))) {
            // These places, like the watermark's 167 and 391 below, are what the message calls the
            // first launch, so they have to agree with the design's own values.
            logoBox->SetLeft(34);
            logoBox->SetTop(38);
        }
        if (auto *watermark = Find<fw::RectControl>(QStringLiteral("CvsWatermark"))) {
            watermark->SetLeft(167);
            watermark->SetTop(391);
        }
    }
    return true;
}

namespace {
// Restoring and storing both take the key from here, so they cannot come to differ. Changing the
// key would leave a text already stored under the old one unread.
QString WatermarkTextKey()
{
    return QStringLiteral("Window1.TextBox1.TextArea1") + Module1::Tab() + QStringLiteral("Text");
}
} // namespace

void Window1::RestoreWatermarkText()
{
    TextBox *editor = TextBox1();
    if (!editor)
        return;
    // Without a stored text the editor keeps the one it has.
    if (Module1::Diko->HasKey(WatermarkTextKey()))
        editor->TextArea1()->SetStyledText(fw::FromRTF(Module1::Diko->Value(WatermarkTextKey())));
}

// RTF carries the styles along with the characters in one string, which RestoreWatermarkText turns
// back into styled text. An emptied editor is stored too and replaces the earlier text; with no
// editor the stored text is left alone.
void Window1::StoreWatermarkText()
{
    if (TextBox *editor = TextBox1())
        Module1::Diko->SetValue(WatermarkTextKey(), fw::ToRTF(editor->TextArea1()->StyledText()));
}

// With no editor the value is dropped rather than kept for later; Event_Open passes the slider's
// value when the window opens.
void Window1::GiveEditorAlpha(int alpha)
{
    if (TextBox *editor = TextBox1())
        editor->SetAlpha(alpha);
}

void Window1::ShrinkEditorForCompactLayout()
{
    if (TextBox *editor = TextBox1()) {
        // Both parts get the same height, so change the two numbers together.
        editor->TextArea1()->SetHeight(73);
        editor->ShowMe()->SetHeight(73);
    }
}

void Window1::TextBox1_Open(TextBox &sender)
{
    // Sets the alignment of the area itself and also that of its current selection, which styled
    // text carries separately.
    sender.TextArea1()->SetAlignment(fw::TextAlignment::Center);
    sender.TextArea1()->SetSelAlignment(fw::TextAlignment::Center);
}
