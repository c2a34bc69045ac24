/*
 * Turns the rows of a design into live controls of a window or a container. For each row, in
 * order, an object of the row's kind is made and registered with the host, then given its place,
 * texts and values, and last handed to the row's own configure step. Because registration comes
 * before the settings, a later row can name an earlier control as its parent, but not the other
 * way round. Optional fields a row leaves unset mostly keep the control's own default. One kind is
 * made through a table that RegisterControlKind must have filled before such a design is built.
 */
#include "framework/controls/DesignBuilder.h"

#include "framework/controls/Arrows.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/ContainerControl.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Indicators.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/MoviePlayer.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/SegmentedControl.h"
#include "framework/controls/Shapes.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/controls/Window.h"

#include "framework/core/Exceptions.h"
#include <map>

namespace fw {
namespace {

// The table is created on first use, so a registration made during static initialisation of
// another source file works whatever order those files initialise in.
std::map<ControlKind, std::function<std::shared_ptr<Control>()>> &RegisteredKinds()
{
    static std::map<ControlKind, std::function<std::shared_ptr<Control>()>> kinds;
    return kinds;
}

// Makes a control of a kind whose class this builder does not know, by running the registered
// maker. An unregistered kind throws with the row's name instead of returning null, because Build
// would silently skip a null control.
std::shared_ptr<Control> MakeRegistered(const DesignRow &row)
{
    const auto &kinds = RegisteredKinds();
    const auto it = kinds.find(row.kind);
    if (it == kinds.end())
        throw NilObjectException(QStringLiteral("No maker for the kind of %1: its room is not linked").arg(row.name));
    return it->second();
}

// Maps a kind to a new, still unattached control. The result is null for a Custom row with no
// maker or whose maker gives null, and for a value outside the cases; Build passes over such a
// row. The switch has no default, so a compiler can warn when a new kind lacks its case.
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
    case ControlKind::RoundRectangle: return std::make_shared<RoundRectangle>();
    case ControlKind::Oval: return std::make_shared<Oval>();
    case ControlKind::Placard: return std::make_shared<Placard>();
    case ControlKind::Line: return std::make_shared<Line>();
    case ControlKind::TabPanel: return std::make_shared<TabPanel>();
    case ControlKind::PagePanel: return std::make_shared<PagePanel>();
    case ControlKind::ScrollBar: return std::make_shared<ScrollBar>();
    case ControlKind::DisclosureTriangle: return std::make_shared<DisclosureTriangle>();
    case ControlKind::PopupArrow: return std::make_shared<PopupArrow>();
    case ControlKind::UpDownArrows: return std::make_shared<UpDownArrows>();
    case ControlKind::Separator: return std::make_shared<Separator>();
    case ControlKind::ProgressWheel: return std::make_shared<ProgressWheel>();
    case ControlKind::ProgressBar: return std::make_shared<ProgressBar>();
    case ControlKind::ImageWell: return std::make_shared<ImageWell>();
    case ControlKind::GroupBox: return std::make_shared<GroupBox>();
    case ControlKind::SegmentedControl: return std::make_shared<SegmentedControl>();
    case ControlKind::MoviePlayer: return std::make_shared<MoviePlayer>();
    case ControlKind::ComboBox: return std::make_shared<ComboBox>();
    // Only this kind consults the table; a maker registered for another kind is not called from
    // here.
    case ControlKind::HTMLViewer: return MakeRegistered(row);
    case ControlKind::Custom: return row.make ? row.make() : nullptr;
    }
    return nullptr;
}

// A row's caption as lines; CR, LF and CR LF all end one, and an empty caption has none.
QStringList Lines(const QString &caption)
{
    // Splitting an empty string would give one empty line, and so one blank tab or segment.
    if (caption.isEmpty())
        return {};
    QString text = caption;
    // CR LF pairs go first; replacing lone CRs first would turn each pair into two line ends.
    // "One\r\nTwo\rThree" becomes "One\nTwo\nThree" and gives three lines, while "One\n" gives
    // "One" and an empty second line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Gives the caption the meaning its control has for it: a text, a title, the rows of a list, or
// one tab or segment per line. The chain stops at the first class that matches, so a class derived
// from another one tested here must stand before its base to get its own branch.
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
    } else if (auto *combo = dynamic_cast<ComboBox *>(&control)) {
        if (!row.caption.isEmpty())
            combo->AddRows(row.caption);
    } else if (auto *popup = dynamic_cast<PopupMenu *>(&control)) {
        if (!row.caption.isEmpty())
            popup->AddRows(row.caption);
    } else if (auto *group = dynamic_cast<GroupBox *>(&control)) {
        group->SetCaption(row.caption);
    } else if (auto *tabs = dynamic_cast<TabPanel *>(&control)) {
        for (const QString &caption : Lines(row.caption))
            tabs->AppendPanel(caption);
    } else if (auto *segments = dynamic_cast<SegmentedControl *>(&control)) {
        const QStringList titles = Lines(row.caption);
        // Widths pair with titles by position, and titles beyond the list get 0: three titles with
        // widths 40 and 60 receive 40, 60 and 0. Surplus widths are ignored.
        for (qsizetype i = 0; i < titles.size(); ++i)
            segments->AddItem(titles[i], size_t(i) < row.segmentWidths.size() ? row.segmentWidths[size_t(i)] : 0);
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
        if (row.spellCheck)
            edit->SetSpellCheck(*row.spellCheck);
        // The text goes in last, so styling, scrollbars and colours are already in force when it
        // arrives.
        edit->SetText(row.caption);
    }
}

// The values of the kinds that only these rows' fields set.
void ApplyKindValues(RectControl &rect, const DesignRow &row)
{
    // The row holds a function that yields the picture, not the picture itself, so it is loaded
    // only when a control that can show it is built.
    if (auto *bevel = dynamic_cast<BevelButton *>(&rect); bevel && row.picture)
        bevel->SetIcon(row.picture());
    if (auto *well = dynamic_cast<ImageWell *>(&rect); well && row.picture)
        well->SetImage(row.picture());
    // The conversion to the enum checks nothing, so the row must carry a number that is one of its
    // values.
    if (auto *button = dynamic_cast<PushButton *>(&rect); button && row.buttonStyle)
        button->SetButtonStyle(PushButton::ButtonFrameStyle(*row.buttonStyle));
    if (auto *list = dynamic_cast<ListBox *>(&rect); list && row.defaultRowHeight)
        list->SetDefaultRowHeight(*row.defaultRowHeight);
    if (auto *round = dynamic_cast<RoundRectangle *>(&rect)) {
        if (row.fillColor)
            round->FillColor = *row.fillColor;
        if (row.borderWidth)
            round->BorderWidth = *row.borderWidth;
        if (row.borderColor)
            round->BorderColor = *row.borderColor;
        if (row.ovalWidth)
            round->OvalWidth = *row.ovalWidth;
        if (row.ovalHeight)
            round->OvalHeight = *row.ovalHeight;
    }
    if (auto *oval = dynamic_cast<Oval *>(&rect)) {
        if (row.fillColor)
            oval->FillColor = *row.fillColor;
        if (row.borderWidth)
            oval->BorderWidth = *row.borderWidth;
        if (row.borderColor)
            oval->BorderColor = *row.borderColor;
    }
    if (auto *line = dynamic_cast<Line *>(&rect)) {
        if (row.borderWidth)
            line->SetBorderWidth(*row.borderWidth);
        if (row.borderColor)
            line->SetBorderColor(*row.borderColor);
        // Unlike the optional fields above, the end points are set for every line. Without any of
        // its own, a row 200 wide and 0 high runs from (0, 0) to (200, 0), and one 100 by 50
        // becomes the diagonal to (100, 50).
        line->SetX1(row.x1.value_or(0));
        line->SetY1(row.y1.value_or(0));
        line->SetX2(row.x2.value_or(row.width));
        line->SetY2(row.y2.value_or(row.height));
    }
    // A tab panel got its panels from the caption lines in ApplyText. Were it let through as a
    // PagePanel too, two captions and a panelCount of 2 would leave it with four panels.
    if (auto *pages = dynamic_cast<PagePanel *>(&rect); pages && !dynamic_cast<TabPanel *>(&rect))
        for (int i = 0; i < row.panelCount.value_or(0); ++i)
            pages->AppendPanel();
    // The range is set before the value, so the value is applied against the row's limits and not
    // against the control's default ones.
    if (auto *scroll = dynamic_cast<ScrollBar *>(&rect)) {
        if (row.minimum)
            scroll->SetMinimum(*row.minimum);
        if (row.maximum)
            scroll->SetMaximum(*row.maximum);
        if (row.sliderValue)
            scroll->SetValue(*row.sliderValue);
        if (row.lineStep)
            scroll->SetLineStep(*row.lineStep);
        if (row.pageStep)
            scroll->SetPageStep(*row.pageStep);
    }
    if (auto *progress = dynamic_cast<ProgressBar *>(&rect)) {
        if (row.maximum)
            progress->SetMaximum(*row.maximum);
        if (row.sliderValue)
            progress->SetValue(*row.sliderValue);
    }
    if (auto *area = dynamic_cast<TextArea *>(&rect)) {
        if (row.transparent)
            area->SetTransparent(*row.transparent);
        if (row.hideSelection)
            area->SetHideSelection(*row.hideSelection);
    }
}

// Applies everything a placed control takes from its row. The control must already be registered
// with the host, and the host's own list is where its parent is looked up.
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
        // The lookup ignores case and passes no index, so a member of a control set cannot be
        // named as a parent. A name that belongs to a control without a place, such as a timer,
        // also gives null and throws below. The word template is needed because Host is a template
        // parameter.
        rect.Parent = host.template Find<RectControl>(*row.parent);
        if (!rect.Parent)
            throw NilObjectException(QStringLiteral("No control %1 to hold %2").arg(*row.parent, row.name));
    }
    // Rows carry only these two locks; the left and top locks keep their default of true unless
    // configure changes them.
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

    // As for the scroll bar, limits come before the value.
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
    ApplyKindValues(rect, row);
    if (auto *box = dynamic_cast<Rectangle *>(&rect)) {
        if (row.fillColor)
            box->FillColor = *row.fillColor;
        if (row.borderWidth)
            box->BorderWidth = *row.borderWidth;
        // The row has a single border colour, so both edge colours receive it.
        if (row.borderColor)
            box->TopLeftColor = box->BottomRightColor = *row.borderColor;
    }
}

// Builds the rows for either kind of host. An exception from any step ends the build at that row,
// and the rows after it are not made.
template <class Host> void Build(Host &host, const std::vector<DesignRow> &rows)
{
    for (size_t place = 0; place < rows.size(); ++place) {
        const DesignRow &row = rows[place];
        std::shared_ptr<Control> control = Make(row);
        // The skipped row still counts in place, so the default tab positions of later rows do not
        // shift.
        if (!control)
            continue;
        Control *made = host.Add(control, row.name, row.index);
        if (auto *rect = dynamic_cast<RectControl *>(made)) {
            ApplyRect(host, *rect, row);
            if (row.visible)
                rect->SetVisible(*row.visible);
            // Without its own tabIndex a control takes its row number: three rows with unset, 5
            // and unset get 0, 5 and 2. Timers and skipped rows leave gaps, which do no harm since
            // only the order counts. An explicit number competes with these defaults, so a 2 given
            // to row 7 ties with row 2, which goes first as the earlier one.
            rect->TabIndex = row.tabIndex.value_or(int(place));
            if (!row.takesFocus)
                rect->TakeNoFocus();
        } else if (auto *timer = dynamic_cast<Timer *>(made)) {
            // The period comes before the mode, so a mode that sets the timer going finds the
            // row's period in place.
            if (row.period)
                timer->SetPeriod(*row.period);
            if (row.mode)
                timer->SetRunMode(*row.mode);
        }
        // Runs after all the settings above, for timers as well, so it can override any of them.
        // Controls of later rows do not exist yet and cannot be looked up here.
        if (row.configure)
            row.configure(*made);
    }
}

} // namespace

// Registering a kind again replaces its maker. The maker must be callable: an empty function would
// pass the lookup in MakeRegistered and then throw std::bad_function_call when run.
void RegisterControlKind(ControlKind kind, std::function<std::shared_ptr<Control>()> make)
{
    RegisteredKinds()[kind] = std::move(make);
}

// Each overload builds into its own holder, so a row's parent is searched for only among that
// window's or that container's controls.
void BuildDesign(Window &window, const std::vector<DesignRow> &rows) { Build(window, rows); }
void BuildDesign(ContainerControl &container, const std::vector<DesignRow> &rows) { Build(container, rows); }

} // namespace fw
