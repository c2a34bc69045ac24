#include "framework/controls/DesignBuilder.h"

#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ContainerControl.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/controls/Window.h"
#include "framework/core/Exceptions.h"

namespace fw {
namespace {

std::shared_ptr<Control> Make(const DesignRow &row)
{
    switch (row.kind) {
    case ControlKind::Label: return std::make_shared<Label>();
    case ControlKind::Canvas: return std::make_shared<Canvas>();
    case ControlKind::PushButton: return std::make_shared<PushButton>();
    case ControlKind::BevelButton: return std::make_shared<BevelButton>();
    case ControlKind::RadioButton: return std::make_shared<RadioButton>();
    case ControlKind::CheckBox: return std::make_shared<CheckBox>();
    case ControlKind::TextField: return std::make_shared<TextField>();
    case ControlKind::TextArea: return std::make_shared<TextArea>();
    case ControlKind::Slider: return std::make_shared<Slider>();
    case ControlKind::Rectangle: return std::make_shared<Rectangle>();
    case ControlKind::Timer: return std::make_shared<Timer>();
    case ControlKind::PopupMenu: return std::make_shared<PopupMenu>();
    case ControlKind::ListBox: return std::make_shared<ListBox>();
    case ControlKind::Custom: return row.make ? row.make() : nullptr;
    }
    return nullptr;
}

void ApplyText(Control &control, const DesignRow &row)
{
    if (auto *label = dynamic_cast<Label *>(&control)) {
        label->SetText(row.caption);
        if (row.alignment)
            label->SetAlignment(*row.alignment);
        if (row.multiline)
            label->SetMultiline(*row.multiline);
    } else if (auto *button = dynamic_cast<PushButton *>(&control)) {
        button->SetCaption(row.caption);
        if (row.isDefault)
            button->SetDefault(*row.isDefault);
        if (row.isCancel)
            button->SetCancel(*row.isCancel);
    } else if (auto *bevel = dynamic_cast<BevelButton *>(&control)) {
        bevel->SetCaption(row.caption);
        if (row.acceptFocus)
            bevel->SetAcceptFocus(*row.acceptFocus);
    } else if (auto *radio = dynamic_cast<RadioButton *>(&control)) {
        radio->SetCaption(row.caption);
        if (row.value)
            radio->SetValue(*row.value);
    } else if (auto *check = dynamic_cast<CheckBox *>(&control)) {
        check->SetCaption(row.caption);
        if (row.value)
            check->SetValue(*row.value);
    } else if (auto *popup = dynamic_cast<PopupMenu *>(&control)) {
        if (!row.caption.isEmpty())
            popup->AddRows(row.caption);
    } else if (auto *edit = dynamic_cast<TextEdit *>(&control)) {
        if (auto *area = dynamic_cast<TextArea *>(edit)) {
            if (row.styled)
                area->SetStyled(*row.styled);
            if (row.scrollbarVertical)
                area->SetScrollbarVertical(*row.scrollbarVertical);
            if (row.scrollbarHorizontal)
                area->SetScrollbarHorizontal(*row.scrollbarHorizontal);
            if (row.acceptTabs)
                area->SetAcceptTabs(*row.acceptTabs);
        }
        if (auto *field = dynamic_cast<TextField *>(edit); field && row.hint)
            field->SetHint(*row.hint);
        if (row.border)
            edit->SetBorder(*row.border);
        if (row.backColor)
            edit->SetBackColor(*row.backColor);
        edit->SetText(row.caption);
    }
}

template <class Host> void ApplyRect(Host &host, RectControl &rect, const DesignRow &row)
{
    if (auto *canvas = dynamic_cast<Canvas *>(&rect)) {
        if (row.backdrop)
            canvas->SetBackdrop(row.backdrop());
        if (row.transparent)
            canvas->Transparent = *row.transparent;
        if (row.doubleBuffer)
            canvas->DoubleBuffer = *row.doubleBuffer;
        if (row.acceptFocus)
            canvas->SetAcceptFocus(*row.acceptFocus);
    }
    rect.SetBounds(row.left, row.top, row.width, row.height);
    if (row.parent) {
        rect.Parent = host.template Find<RectControl>(*row.parent);
        if (!rect.Parent)
            throw NilObjectException(QStringLiteral("No control %1 to hold %2").arg(*row.parent, row.name));
    }
    if (row.lockRight)
        rect.LockRight = *row.lockRight;
    if (row.lockBottom)
        rect.LockBottom = *row.lockBottom;
    if (row.textFont)
        rect.SetTextFont(*row.textFont);
    if (row.textSize)
        rect.SetTextSize(*row.textSize);
    if (row.bold)
        rect.SetBold(*row.bold);
    if (row.italic)
        rect.SetItalic(*row.italic);
    if (row.underline)
        rect.SetUnderline(*row.underline);
    if (row.textColor)
        rect.SetTextColor(*row.textColor);
    if (row.helpTag)
        rect.SetHelpTag(*row.helpTag);
    ApplyText(rect, row);

    if (auto *slider = dynamic_cast<Slider *>(&rect)) {
        if (row.minimum)
            slider->SetMinimum(*row.minimum);
        if (row.maximum)
            slider->SetMaximum(*row.maximum);
        if (row.sliderValue)
            slider->SetValue(*row.sliderValue);
        if (row.lineStep)
            slider->SetLineStep(*row.lineStep);
        if (row.pageStep)
            slider->SetPageStep(*row.pageStep);
        if (row.liveScroll)
            slider->SetLiveScroll(*row.liveScroll);
    }
    if (auto *box = dynamic_cast<Rectangle *>(&rect)) {
        if (row.fillColor)
            box->FillColor = *row.fillColor;
        if (row.borderWidth)
            box->BorderWidth = *row.borderWidth;
        if (row.borderColor)
            box->TopLeftColor = box->BottomRightColor = *row.borderColor;
    }
}

template <class Host> void Build(Host &host, const std::vector<DesignRow> &rows)
{
    for (const DesignRow &row : rows) {
        std::shared_ptr<Control> control = Make(row);
        if (!control)
            continue;
        Control *made = host.Add(control, row.name, row.index);
        if (auto *rect = dynamic_cast<RectControl *>(made)) {
            ApplyRect(host, *rect, row);
            if (row.visible)
                rect->SetVisible(*row.visible);
        } else if (auto *timer = dynamic_cast<Timer *>(made)) {
            if (row.period)
                timer->SetPeriod(*row.period);
            if (row.mode)
                timer->SetRunMode(*row.mode);
        }
        if (row.configure)
            row.configure(*made);
    }
}

} // namespace

void BuildDesign(Window &window, const std::vector<DesignRow> &rows) { Build(window, rows); }
void BuildDesign(ContainerControl &container, const std::vector<DesignRow> &rows) { Build(container, rows); }

} // namespace fw
