/*
 * Shows items_ as a row of checkable tool buttons in one exclusive group, where a button's id is
 * its item's index. A click writes the selection back into items_ and then raises Event_Action.
 * Changes made in code go the other way, from items_ to the buttons, through Refresh, which
 * AddItem, SizeToFit and SetBounds call themselves.
 */
#include "framework/controls/SegmentedControl.h"

#include "framework/controls/Caption.h"
#include "framework/core/Text.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QToolButton>

namespace fw {
namespace {
constexpr int TitlePadding = 16;
} // namespace

SegmentedControl::SegmentedControl() : RectControl(new QWidget)
{
    group_ = new QButtonGroup(Widget());
    group_->setExclusive(true);
    QObject::connect(group_, &QButtonGroup::idClicked, SignalContext(), [this](int segment) {
        // idClicked comes from clicks, not from setChecked, so Refresh raises no Action. The items
        // are updated first so that the handler reads the new selection.
        for (size_t i = 0; i < items_.size(); ++i)
            items_[i].Selected = int(i) == segment;
        Raise([this, segment] { Event_Action(segment); });
    });
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::AddItem(const QString &title, int64_t width)
{
    items_.push_back({title, width, false});
    Refresh();
}

int SegmentedControl::NaturalWidth(const SegmentedControlItem &item) const
{
    const QFontMetrics metrics(Widget() ? Widget()->font() : QFont());
    return metrics.horizontalAdvance(item.Title) + TitlePadding;
}

void SegmentedControl::SizeToFit()
{
    int64_t total = 0;
    for (SegmentedControlItem &item : items_) {
        // The measured width is stored, so a later title change keeps it until Width is 0 again.
        // Widths 60 and 0, the second with a title 32 wide, become 60 and 32 + 16 = 48, total 108.
        if (item.Width <= 0)
            item.Width = NaturalWidth(item);
        total += item.Width;
    }
    // The base version is called because the override would refresh a second time.
    RectControl::SetBounds(Left(), Top(), ToInt(double(total)), Height());
    Refresh();
}

void SegmentedControl::Refresh()
{
    QWidget *host = Widget();
    if (!host)
        return;
    // One button a segment, laid side by side at the segments' widths.
    QList<QAbstractButton *> buttons = group_->buttons();
    // Removed from the end, so the remaining ids still run from 0 without gaps.
    while (buttons.size() > int(items_.size())) {
        QAbstractButton *last = buttons.takeLast();
        group_->removeButton(last);
        delete last;
    }
    for (size_t i = buttons.size(); i < items_.size(); ++i) {
        auto *button = new QToolButton(host);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        group_->addButton(button, int(i));
        buttons.append(button);
    }
    int x = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const SegmentedControlItem &item = items_[i];
        const int width = item.Width > 0 ? ToInt(double(item.Width)) : NaturalWidth(item);
        QAbstractButton *button = buttons[int(i)];
        button->setText(LiteralCaption(item.Title));
        button->setChecked(item.Selected);
        button->setGeometry(x, 0, width, host->height());
        // A child added to a host already on screen stays hidden until shown.
        button->show();
        x += width;
    }
}

void SegmentedControl::SetBounds(int left, int top, int width, int height)
{
    RectControl::SetBounds(left, top, width, height);
    Refresh();
}

} // namespace fw
