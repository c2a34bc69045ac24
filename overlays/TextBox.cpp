// The editor's life, the opening and closing of the editor, and the Option-drag that moves it.
#include "overlays/TextBox.h"

#include "app/Module1.h"
#include "framework/controls/Pointer.h"
#include "framework/core/Text.h"
#include "framework/text/Rtf.h"

#include <algorithm>
#include <optional>

namespace {

// The settings entry that bounds how far down the box can be dragged; nothing writes it.
const QString DragLimitKey = QStringLiteral("StandardCheckHeight");

// How far outside the box's left and right edges a press still counts as inside.
constexpr int SideTolerance = 20;

} // namespace

void TextBox::Layout()
{
    SetBounds(Left(), Top(), DesignWidth, DesignHeight);
    Transparent = true;
    SetAcceptFocus(false);
}

// The controls must be built first, as BindHandlers reaches each of them through its pointer.
void TextBox::CreateControls()
{
    fw::BuildDesign(*this, Design());
    BindHandlers();
}

void TextBox::BindHandlers()
{
    using fw::Handler;
    fw::TextArea *area = TextArea1();
    area->KeyDown = Handler(this, &TextBox::TextArea1_KeyDown);
    area->SelChange = Handler(this, &TextBox::TextArea1_SelChange);
    area->LostFocus = Handler(this, &TextBox::TextArea1_LostFocus);
    area->GotFocus = Handler(this, &TextBox::TextArea1_GotFocus);
    area->TextChange = Handler(this, &TextBox::TextArea1_TextChange);
    area->StyleChange = Handler(this, &TextBox::TextArea1_StyleChange);
    area->ContextualMenuAction = Handler(this, &TextBox::TextArea1_ContextualMenuAction);
    area->ConstructContextualMenu = Handler(this, &TextBox::TextArea1_ConstructContextualMenu);

    fw::Canvas *preview = ShowMe();
    preview->Open = Handler(this, &TextBox::ShowMe_Open);
    preview->MouseDown = Handler(this, &TextBox::ShowMe_MouseDown);
    preview->KeyDown = Handler(this, &TextBox::ShowMe_KeyDown);
    preview->Paint = Handler(this, &TextBox::ShowMe_Paint);
    preview->DoubleClick = Handler(this, &TextBox::ShowMe_DoubleClick);
    preview->MouseUp = Handler(this, &TextBox::ShowMe_MouseUp);
    preview->ContextualMenuAction = Handler(this, &TextBox::ShowMe_ContextualMenuAction);
    preview->ConstructContextualMenu = Handler(this, &TextBox::ShowMe_ConstructContextualMenu);

    CloseLabel()->MouseDown = Handler(this, &TextBox::CloseLabel_MouseDown);
    CloseLabel()->MouseExit = Handler(this, &TextBox::CloseLabel_MouseExit);
    CloseLabel()->MouseEnter = Handler(this, &TextBox::CloseLabel_MouseEnter);

    PopupMenu1()->Change = Handler(this, &TextBox::PopupMenu1_Change);
    FontButton()->Action = Handler(this, &TextBox::FontButton_Action);
    BevelButtonBold()->Action = Handler(this, &TextBox::BevelButtonBold_Action);
    BevelButtonItalic()->Action = Handler(this, &TextBox::BevelButtonItalic_Action);
    BevelButtonUnderline()->Action = Handler(this, &TextBox::BevelButtonUnderline_Action);

    fw::ListBox *fonts = Listbox1();
    fonts->Open = Handler(this, &TextBox::Listbox1_Open);
    fonts->CellClick = Handler(this, &TextBox::Listbox1_CellClick);
    fonts->CellTextPaint = Handler(this, &TextBox::Listbox1_CellTextPaint);
    fonts->MouseEnter = Handler(this, &TextBox::Listbox1_MouseEnter);
    fonts->MouseExit = Handler(this, &TextBox::Listbox1_MouseExit);
    fonts->GotFocus = Handler(this, &TextBox::Listbox1_GotFocus);
    fonts->KeyDown = Handler(this, &TextBox::Listbox1_KeyDown);
    fonts->LostFocus = Handler(this, &TextBox::Listbox1_LostFocus);
    fonts->MouseDown = Handler(this, &TextBox::Listbox1_MouseDown);

    TimerMonitorClickOutside()->Action = Handler(this, &TextBox::TimerMonitorClickOutside_Action);
    TimerShowMeMouseUp()->Action = Handler(this, &TextBox::TimerShowMeMouseUp_Action);
    TimerHideEditor()->Action = Handler(this, &TextBox::TimerHideEditor_Action);
    TimerInvalidate()->Action = Handler(this, &TextBox::TimerInvalidate_Action);

    fw::Rectangle *swatch = RectTextColor();
    swatch->Open = Handler(this, &TextBox::RectTextColor_Open);
    swatch->MouseDown = Handler(this, &TextBox::RectTextColor_MouseDown);
    swatch->MouseUp = Handler(this, &TextBox::RectTextColor_MouseUp);

    // Made here but not started: it has a period and an action, and waits for a run mode.
    hideTextAreaAfterPaint_ = std::make_shared<fw::Timer>();
    hideTextAreaAfterPaint_->SetPeriod(0);
    hideTextAreaAfterPaint_->Action = Handler(this, &TextBox::HideTextAreaAfterPaint_Action);
}

// For a box named "A" the text is stored under "_wrapper_A" and the flag under
// "_wrapper_AKeepTextAreaVisible". Boxes with the same name share both entries.
QString TextBox::SettingsName() const { return QStringLiteral("_wrapper_") + Name(); }

// The text area's top, measured from the same origin as the box's own Top.
int64_t TextBox::myTop() const { return Top() + TextArea1()->Top(); }

// Moves the whole box so that the text area's top lands on value: with the text area 30 down in
// the box, 100 sets Top to 70. A value of 0 is ignored and leaves the box where it is.
void TextBox::SetmyTop(int64_t value)
{
    if (value != 0)
        SetTop(fw::ToInt(double(value - TextArea1()->Top())));
}

void TextBox::Event_Open()
{
    // The size shown in the popup is scaled by ratio and rounded to single precision: 12 with a
    // ratio of 2 gives 24.
    const double shownSize = fw::Val(PopupMenu1()->Text());
    TextArea1()->SetTextSize(double(float(shownSize * ratio)));

    // Neither period nor run mode is set here, and its action does nothing until MouseClickDown is
    // set.
    TimerFollowMouse = std::make_shared<fw::Timer>();
    TimerFollowMouse->Action = fw::Handler(this, &TextBox::TimerFollowMouse_Action);

    RectTextColor()->FillColor = TextArea1()->SelTextColor();
    RectTextColor()->Invalidate();
    mTextColor = TextArea1()->TextColor();
    fw::ContainerControl::Event_Open();
}

void TextBox::Event_Activate() { RepaintShowMe(); }

void TextBox::Event_Close()
{
    // The action is unbound before the timer is switched off, so no later tick can reach a closed
    // box.
    if (TimerFollowMouse) {
        TimerFollowMouse->Action = nullptr;
        TimerFollowMouse->SetRunMode(fw::Timer::Mode::Off);
    }
    if (hideTextAreaAfterPaint_)
        hideTextAreaAfterPaint_->SetRunMode(fw::Timer::Mode::Off);
    // Closing stores this flag alone; the text is stored by TimerHideEditor_Action.
    Module1::Diko->SetValue(SettingsName() + QStringLiteral("KeepTextAreaVisible"),
                            keepTextAreaVisible ? QStringLiteral("True") : QStringLiteral("False"));
    fw::ContainerControl::Event_Close();
}

void TextBox::ControlsVisible(bool) {}

// The font list is not part of the row, so hiding the editor hides it separately.
void TextBox::ShowToolRow(bool visible)
{
    BevelButtonBold()->SetVisible(visible);
    BevelButtonItalic()->SetVisible(visible);
    BevelButtonUnderline()->SetVisible(visible);
    FontButton()->SetVisible(visible);
    PopupMenu1()->SetVisible(visible);
}

// Waits for the button to come up and then tells a drag from a click. With MoveMe set the drag
// just ends; otherwise a release over the preview opens the editor. The early return leaves the
// timer running, so it is switched off only once the release has been handled.
void TextBox::TimerShowMeMouseUp_Action(fw::Timer &sender)
{
    if (fw::Pointer::MouseDown())
        return; // waits for the release
    if (MoveMe) {
        MoveMe = false;
        MouseClickDown = false;
    } else if (fw::Window *window = TrueWindow()) {
        // The pointer is compared in screen coordinates, so the window's place is added to the
        // box's. With the window at 100, the box at 40 and a width of 200, x from 141 to 340 is a
        // hit.
        const int64_t left = int64_t(window->Left()) + Left();
        const int64_t top = int64_t(window->Top()) + Top() + ShowMe()->Top();
        const int64_t x = fw::Pointer::MouseX(), y = fw::Pointer::MouseY();
        if (left < x && x <= left + Width() && top < y && y <= top + ShowMe()->Height()) {
            ShowEditor();
            TextArea1()->SetFocus();
        }
    }
    sender.SetRunMode(fw::Timer::Mode::Off);
}

// Swaps the preview for the text area and its tool row, then starts the watch that will close the
// editor again.
void TextBox::ShowEditor()
{
    // A box that reaches above the window is brought down while it is edited. A Top of -40 is kept
    // as an offset of 40, from which TimerHideEditor_Action puts the box back. The font list is
    // then fitted to end 3 above the window's bottom: a window height of 500 and a list top of 60
    // give 437.
    if (Top() < 0) {
        offset = -Top();
        SetTop(0);
        if (fw::Window *window = TrueWindow())
            Listbox1()->SetHeight(window->Height() - (Listbox1()->Top() + Top()) - 3);
    }
    TextArea1()->SetVisible(true);
    ShowToolRow(true);
    ShowMe()->SetVisible(false);
    ControlsVisible(false);
    TimerMonitorClickOutside()->SetRunMode(fw::Timer::Mode::Multiple);
}

void TextBox::TimerMonitorClickOutside_Action(fw::Timer &)
{
    fw::Window *window = TrueWindow();
    if (!window)
        return;
    // One reading supplies position, button and keys, so the tests below judge the same moment.
    const fw::Pointer::State pointer = fw::Pointer::Current();
    // With the window at 100, the box at 50 and a width of 200, the edges are 150 and 350; the
    // tolerance makes x from 130 to 370 count as inside.
    const int64_t left = int64_t(window->Left()) + Left();
    const int64_t right = left + Width();
    const int64_t top = int64_t(window->Top()) + Top();
    const int64_t x = pointer.Position.x(), y = pointer.Position.y();
    // The inside reaches down to Top + the text area's height, not to the text area's bottom.
    const bool outside =
        x < left - SideTolerance || x > right + SideTolerance || y < top || y > top + TextArea1()->Height();
    // Moving outside is not enough, the button must be down there. Tab and Escape close the editor
    // wherever the pointer is.
    if (pointer.ButtonDown && outside)
        HideEditor();
    else if (pointer.KeysDown.contains(fw::Pointer::KeyTab) || pointer.KeysDown.contains(fw::Pointer::KeyEscape))
        HideEditor();
}

// Only schedules the closing: the single-shot timer does the work in TimerHideEditor_Action, and
// the watch stops so that it does not ask again.
void TextBox::HideEditor()
{
    TimerHideEditor()->SetRunMode(fw::Timer::Mode::Single);
    TimerMonitorClickOutside()->SetRunMode(fw::Timer::Mode::Off);
}

void TextBox::TimerHideEditor_Action(fw::Timer &sender)
{
    // The text is stored as RTF, which keeps its styles, before any control is changed.
    Module1::Diko->SetValue(SettingsName(), fw::ToRTF(TextArea1()->StyledText()));
    ClearFocus();
    // Collapses the selection to its start, so no text stays marked in a text area that remains
    // visible.
    TextArea1()->SetSelection(TextArea1()->SelStart(), 0);
    if (!keepTextAreaVisible)
        TextArea1()->SetVisible(false);
    ShowToolRow(false);
    Listbox1()->SetVisible(false);
    ControlsVisible(true);
    // Above 0 only when ShowEditor moved the box down. Clearing it keeps the next closing from
    // moving a box that was not shifted.
    if (offset > 0) {
        SetTop(fw::ToInt(double(-offset)));
        offset = 0;
    }
    ShowMe()->SetVisible(true);
    RepaintShowMe();
    sender.SetRunMode(fw::Timer::Mode::Off);
}

void TextBox::TimerFollowMouse_Action(fw::Timer &)
{
    // The timer may still tick after the drag has ended.
    if (!MouseClickDown)
        return;
    const QPoint pointer = fw::Pointer::Current().Position;
    const int64_t x = pointer.x(), y = pointer.y();
    if (x == MouseDownX && y == MouseDownY)
        return;

    // Without the entry the box may go down as far as the user likes.
    std::optional<int64_t> bottomLimit;
    // An entry of 400 gives a limit of 600.
    if (Module1::Diko->HasKey(DragLimitKey))
        bottomLimit = fw::ToInt64(fw::Val(Module1::Diko->Value(DragLimitKey)) * 1.5);

    // Keeps the preview's top, not the box's, at marginTop or lower. With the preview 30 down in
    // the box and a margin of 20, Top may go to -10, which is how ShowEditor can meet a negative
    // Top.
    double top = std::max(double(Top() + (y - MouseDownY)), double(marginTop - ShowMe()->Top()));
    // With a limit of 600, a preview height of 100 and a bottom margin of 50, Top stops at 450.
    // Applied second, this bound wins when the two conflict.
    if (bottomLimit)
        top = std::min(top, double(*bottomLimit - ShowMe()->Height() - marginBottom));
    SetTop(fw::ToInt(top));

    const double windowWidth = TrueWindow() ? TrueWindow()->Width() : 0;
    double left = std::max(double(Left() + (x - MouseDownX)), double(marginLeft));
    // Up to half the box may pass the right edge, less the margin: a window width of 800, a box
    // width of 200 and a margin of 30 stop Left at 670.
    left = std::min(left, windowWidth - Width() / 2.0 - double(marginRight));
    SetLeft(fw::ToInt(left));

    // The next tick measures from here; with the old position kept, the same distance would be
    // added again.
    const QPoint now = fw::Pointer::Current().Position;
    MouseDownX = now.x();
    MouseDownY = now.y();
    Invalidate();
}
