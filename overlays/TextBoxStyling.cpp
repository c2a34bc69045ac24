// Size, style, font, colour and transparency of the editor's text, and what each change passes
// on to the main window: the overlay text canvas rendered again, the text copied into the
// hidden render area.
#include "overlays/TextBox.h"

#include "framework/controls/Dialogs.h"
#include "framework/core/Text.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Fonts.h"
#include "overlays/OverlayHost.h"
#include "overlays/TextCanvas.h"

namespace {

const QString Escape = QString(QChar(27));

} // namespace

// The main window is the editor's own window; an editor on another window (a test's) passes
// nothing on, and never makes a main window appear.
void TextBox::ReRender()
{
    if (passOnHolds_ > 0)
        return;
    if (Window1 *main = MainWindowOf(*this); main && main->IsOpen())
        if (auto *canvas = main->Find<TextCanvas>(QStringLiteral("CvsWatermark")))
            canvas->PrintText(*TextArea1());
}

// The render area holds exactly what the RTF of the text holds: styled text is what RTF carries.
void TextBox::RtfCopy()
{
    if (passOnHolds_ > 0)
        return;
    if (Window1 *main = MainWindowOf(*this))
        if (fw::TextArea *render = main->TextAreaRenderText())
            render->SetStyledText(TextArea1()->StyledText());
}

TextBox::PassOnHold::PassOnHold(TextBox *editor) : editor_(editor)
{
    if (editor_)
        ++editor_->passOnHolds_;
}

TextBox::PassOnHold::~PassOnHold()
{
    if (editor_)
        --editor_->passOnHolds_;
}

void TextBox::PassOn()
{
    ReRender();
    RtfCopy();
}

void TextBox::SizeDisplay()
{
    const double shown = double(TextArea1()->SelTextSize()) / ratio;
    CustomPopupMenu *popup = PopupMenu1();
    for (int i = 0; i < popup->RowCount(); ++i) {
        if (fw::Val(popup->List(i)) == shown) {
            popup->SetEnabled(false);
            popup->SetListIndex(i);
            popup->SetEnabled(true);
            return;
        }
    }
}

bool TextBox::TextArea1_KeyDown(fw::RectControl &, const QString &key)
{
    // Escape closes the editor through the click-outside watch; it types nothing.
    return key == Escape;
}

void TextBox::TextArea1_SelChange(fw::TextArea &)
{
    if (recolouring_)
        return;
    SizeDisplay();
    ReRender();
    RtfCopy();
}

void TextBox::TextArea1_LostFocus(fw::RectControl &) {}

void TextBox::TextArea1_GotFocus(fw::RectControl &) { SizeDisplay(); }

void TextBox::TextArea1_TextChange(fw::TextEdit &)
{
    if (ShowMe()->Visible())
        RepaintShowMe();
    ReRender();
    if (Window1 *main = MainWindowOf(*this)) {
        if (fw::TextArea *render = main->TextAreaRenderText()) {
            render->SetWidth(TextArea1()->Width());
            render->SetHeight(TextArea1()->Height());
        }
    }
    RtfCopy();
}

// An undone or redone style: the overlay shows the text as it now is, as the pictures will.
void TextBox::TextArea1_StyleChange(fw::TextArea &) { ReRender(); }

void TextBox::PopupMenu1_Change(fw::PopupMenu &)
{
    TextArea1()->SetFocus();
    // A row shown in code, or chosen from the keyboard, leaves the text's sizes alone.
    if (Visible() && PopupMenu1()->MouseIn)
        TextArea1()->SetSelTextSize(float(fw::Val(PopupMenu1()->Text()) * ratio));
    ReRender();
}

void TextBox::ToggleStyle(fw::BevelButton &button, bool (fw::TextArea::*reads)() const,
                          void (fw::TextArea::*sets)(bool))
{
    fw::TextArea *area = TextArea1();
    const bool on = !(area->*reads)();
    (area->*sets)(on);
    button.SetHasBackColor(on);
    ReRender();
}

void TextBox::BevelButtonBold_Action(fw::BevelButton &sender)
{
    ToggleStyle(sender, &fw::TextArea::SelBold, &fw::TextArea::SetSelBold);
}

void TextBox::BevelButtonItalic_Action(fw::BevelButton &sender)
{
    ToggleStyle(sender, &fw::TextArea::SelItalic, &fw::TextArea::SetSelItalic);
}

void TextBox::BevelButtonUnderline_Action(fw::BevelButton &sender)
{
    ToggleStyle(sender, &fw::TextArea::SelUnderline, &fw::TextArea::SetSelUnderline);
}

void TextBox::FontButton_Action(fw::BevelButton &)
{
    fw::ListBox *list = Listbox1();
    list->SetVisible(!list->Visible());
    if (list->Visible())
        list->SetFocus();
}

void TextBox::Listbox1_Open(fw::ListBox &sender)
{
    sender.SetDefaultRowHeight(fw::ToInt(sender.TextSize() * 2.0));
    for (const QString &name : fw::InstalledFonts())
        sender.AddRow(name);
    sender.Sort();
    for (int i = 0; i < sender.RowCount(); ++i)
        sender.SetRowTag(i, sender.Cell(i, 0));
}

bool TextBox::Listbox1_CellTextPaint(fw::ListBox &sender, fw::Graphics &g, int row, int, int, int)
{
    // Each name in its own font; the list draws the text.
    g.TextFont = sender.RowTag(row);
    return false;
}

bool TextBox::Listbox1_KeyDown(fw::RectControl &sender, const QString &key)
{
    auto &list = static_cast<fw::ListBox &>(sender);
    if (key == Escape) {
        list.SetVisible(false);
        TextArea1()->SetFocus();
        return true;
    }
    // A key selects the first font that begins with it; it applies nothing.
    for (int i = 0; i < list.RowCount(); ++i) {
        if (key.compare(list.RowTag(i).left(1), Qt::CaseInsensitive) == 0) {
            list.SetListIndex(i);
            break;
        }
    }
    return true;
}

bool TextBox::Listbox1_CellClick(fw::ListBox &sender, int row, int, int, int)
{
    const QString name = sender.RowTag(row);
    FontButton()->SetCaption(name);
    FontButton()->SetTextFont(name);
    TextArea1()->SetVisible(true);
    TextArea1()->SetFocus();
    TextArea1()->SetSelTextFont(name);
    sender.SetVisible(false);
    ShowToolRow(true);
    TextArea1()->SetFocus();
    ReRender();
    return true;
}

void TextBox::Listbox1_MouseEnter(fw::RectControl &) {}
void TextBox::Listbox1_MouseExit(fw::RectControl &) {}
void TextBox::Listbox1_GotFocus(fw::RectControl &) {}
bool TextBox::Listbox1_MouseDown(fw::RectControl &, int, int) { return false; }

void TextBox::Listbox1_LostFocus(fw::RectControl &sender)
{
    sender.SetVisible(false);
    TextArea1()->SetFocus();
}

void TextBox::RectTextColor_Open(fw::Rectangle &sender)
{
    sender.FillColor = TextColor();
    sender.Invalidate();
}

bool TextBox::RectTextColor_MouseDown(fw::RectControl &, int, int) { return true; }

void TextBox::RectTextColor_MouseUp(fw::RectControl &sender, int x, int y)
{
    // Edges included: a press dragged off the swatch and released there does nothing.
    if (x < 0 || x > sender.Width() || y < 0 || y > sender.Height())
        return;
    const std::optional<QColor> picked = fw::SelectColor(TextColor(), QStringLiteral("Select text color"));
    if (!picked)
        return;
    SetTextColor(fw::WithAlpha(*picked, int(Alpha())));
    RectTextColor()->FillColor = TextColor();
    RectTextColor()->Invalidate();
}

void TextBox::SetTextColor(const QColor &color)
{
    mTextColor = fw::WithAlpha(color, int(mAlpha));
    if (!TextArea1())
        return;
    TextArea1()->SetSelTextColor(mTextColor);
    RectTextColor()->FillColor = TextArea1()->SelTextColor();
    RectTextColor()->Invalidate();
    // The written pictures take the new colour; the overlay shows it at once, as it shows a new
    // size, style or font.
    ReRender();
}

// Every character keeps its red, green and blue and takes the new alpha; the last character is
// selected afterwards. The alpha is the text area's rather than a change of its text: the
// slider's steps and the opening's are no undo steps, and no undo or redo can take the text
// back to another transparency than the slider's, which the written pictures take. The
// selection change is passed on once, at the end.
void TextBox::SetAlpha(int64_t value)
{
    mAlpha = value;
    fw::TextArea *area = TextArea1();
    if (!area)
        return;
    area->SetTextAlpha(int(value));
    if (area->Text().isEmpty())
        return;
    recolouring_ = true;
    try {
        area->SetSelection(int(area->Text().size()) - 1, 1);
    } catch (...) {
        recolouring_ = false;
        throw;
    }
    recolouring_ = false;
    TextArea1_SelChange(*area);
}
