// The closed editor's preview ShowMe: its snapshot of the text, the "Do not print" marking,
// its pointer handling and the context menus of the preview and of the text area.
#include "overlays/TextBox.h"

#include "app/Messages.h"
#include "app/Module1.h"
#include "framework/controls/ControlPlaces.h"
#include "framework/controls/Pointer.h"
#include "framework/pictures/Picture.h"
#include "overlays/TextBoxModule.h"

namespace {

const QColor MarkedBlue(0x63, 0xC1, 0xFF);
const QColor CueGrey(0x80, 0x80, 0x80);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

void AppendItem(fw::MenuItem &menu, const QString &text)
{
    auto item = std::make_shared<fw::MenuItem>();
    item->Text = text;
    menu.Append(std::move(item));
}

} // namespace

void TextBox::RepaintShowMe() { ShowMe()->Invalidate(); }

void TextBox::TimerInvalidate_Action(fw::Timer &) { RepaintShowMe(); }

void TextBox::ShowMe_Open(fw::Canvas &sender)
{
    // Out of the text area it lies in within the design, so that it lies over it instead.
    sender.Parent = nullptr;
}

// The snapshot is drawn afresh at every paint: the text area as it shows, white made
// transparent, light blue when marked, its outermost pixels whitened. The text area is hidden
// once the paint is over, as the closed editor shows only its snapshot; hiding it inside the
// paint would make Qt paint again.
void TextBox::ShowMe_Paint(fw::Canvas &sender, fw::Graphics &g, const std::vector<QRect> &)
{
    fw::TextArea *area = TextArea1();
    if (area->Text().isEmpty()) {
        g.DrawingColor = Invisible ? MarkedBlue : CueGrey;
        g.TextSize = 14;
        g.DrawString(CueText, 3, area->TextSize());
        return;
    }
    if (sender.Width() < 1 || sender.Height() < 1)
        return;
    fw::Picture p(sender.Width(), sender.Height(), 32);
    p.Transparent = 1;
    area->DrawInto(p, 0, 0);
    if (Invisible)
        TextBoxModule::TurnBlue(p);
    p.Graphics().DrawingColor = White;
    p.Graphics().DrawRect(0, 0, area->Width(), area->Height());
    if (area->Visible())
        hideTextAreaAfterPaint_->SetRunMode(fw::Timer::Mode::Single);
    g.DrawPicture(p, 0, 0);
}

void TextBox::HideTextAreaAfterPaint_Action(fw::Timer &)
{
    // The editor may have opened since the paint.
    if (ShowMe()->Visible() && !TextArea1()->Text().isEmpty())
        TextArea1()->SetVisible(false);
}

bool TextBox::ShowMe_MouseDown(fw::RectControl &sender, int x, int y)
{
    if (!fw::Pointer::OptionKey() || !TimerFollowMouse)
        return false;
    MoveMe = true;
    // The preview's place is the editor's.
    const QPoint press = ScreenPointOf(*this, sender.Left() + x, sender.Top() + y);
    MouseDownX = press.x();
    MouseDownY = press.y();
    MouseClickDown = true;
    TimerFollowMouse->SetPeriod(20);
    TimerFollowMouse->SetRunMode(fw::Timer::Mode::Multiple);
    return true;
}

void TextBox::ShowMe_MouseUp(fw::RectControl &, int, int)
{
    MouseClickDown = false;
    MoveMe = false;
}

void TextBox::ShowMe_DoubleClick(fw::Canvas &, int, int)
{
    TimerShowMeMouseUp()->SetRunMode(fw::Timer::Mode::Multiple);
    MoveMe = false;
    MouseClickDown = false;
}

bool TextBox::ShowMe_KeyDown(fw::RectControl &, const QString &) { return false; }

bool TextBox::ShowMe_ConstructContextualMenu(fw::RectControl &, fw::MenuItem &base, int, int)
{
    AppendItem(base, Messages::WillNotPrint(QString()));
    AppendItem(base, Messages::WillPrint(QString()));
    AppendItem(base, Messages::EditText(QString()));
    AppendItem(base, Messages::KeepEditorVisible(QString()));
    return true;
}

bool TextBox::ShowMe_ContextualMenuAction(fw::RectControl &, fw::MenuItem &hitItem)
{
    const QString chosen = hitItem.Text;
    if (chosen == Messages::WillNotPrint(QString())) {
        Invisible = true;
        RepaintShowMe();
    } else if (chosen == Messages::WillPrint(QString())) {
        Invisible = false;
        RepaintShowMe();
    } else if (chosen == Messages::EditText(QString())) {
        TimerShowMeMouseUp()->SetRunMode(fw::Timer::Mode::Multiple);
        MoveMe = false;
        MouseClickDown = false;
    } else if (chosen == Messages::KeepEditorVisible(QString())) {
        keepTextAreaVisible = true;
        TextArea1()->SetVisible(true);
        ShowMe()->SetVisible(false);
        Module1::Diko->SetValue(SettingsName() + QStringLiteral("KeepTextAreaVisible"), QStringLiteral("True"));
    }
    return false;
}

bool TextBox::TextArea1_ConstructContextualMenu(fw::RectControl &, fw::MenuItem &base, int, int)
{
    AppendItem(base, Messages::WillNotPrint(QString()));
    AppendItem(base, Messages::WillPrint(QString()));
    AppendItem(base, Messages::ShowControls(QString()));
    AppendItem(base, Messages::HideEditor(QString()));
    return true;
}

bool TextBox::TextArea1_ContextualMenuAction(fw::RectControl &, fw::MenuItem &hitItem)
{
    const QString chosen = hitItem.Text;
    if (chosen == Messages::WillNotPrint(QString())) {
        Invisible = true;
        TextArea1()->Invalidate();
    } else if (chosen == Messages::WillPrint(QString())) {
        Invisible = false;
        TextArea1()->Invalidate();
    } else if (chosen == Messages::ShowControls(QString())) {
        ShowEditor();
        Listbox1()->SetVisible(false);
    } else if (chosen == Messages::HideEditor(QString())) {
        keepTextAreaVisible = false;
        TextArea1()->SetVisible(false);
        ShowMe()->SetVisible(true);
        RepaintShowMe();
    }
    return false;
}

bool TextBox::CloseLabel_MouseDown(fw::RectControl &, int, int) { return false; }
void TextBox::CloseLabel_MouseExit(fw::RectControl &sender) { sender.SetTextColor(Black); }
void TextBox::CloseLabel_MouseEnter(fw::RectControl &sender) { sender.SetTextColor(CueGrey); }
