#include "framework/controls/TabOrder.h"

#include "framework/controls/Control.h"
#include "framework/controls/Window.h"

#include <QApplication>
#include <QRadioButton>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace fw {
namespace {

void Collect(const ControlList &holder, std::vector<RectControl *> &order)
{
    std::vector<RectControl *> own;
    for (const auto &control : holder.Controls())
        if (auto *rect = dynamic_cast<RectControl *>(control.get()))
            own.push_back(rect);
    std::stable_sort(own.begin(), own.end(),
                     [](const RectControl *a, const RectControl *b) { return a->TabIndex < b->TabIndex; });
    for (RectControl *rect : own) {
        order.push_back(rect);
        if (const auto *container = dynamic_cast<const ControlList *>(rect))
            Collect(*container, order);
    }
}

// What Qt would focus for the widget: the end of its focus proxies.
QWidget *FocusTarget(QWidget *widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// Whether some of the widget lies within the window, cut by each of its holders: a control
// placed beyond the window's edge is not one the user can see, so Tab does not stop there.
bool WithinWindow(const QWidget *widget, const QWidget *window)
{
    QRect shown = widget->rect();
    for (const QWidget *at = widget; at != window && at->parentWidget(); at = at->parentWidget())
        shown = shown.translated(at->pos()) & at->parentWidget()->rect();
    return !shown.isEmpty();
}

// Qt withdraws Tab focus from a radio group's other members while one has the focus, making the
// group one stop; in the design each member has a tab index of its own and is a stop.
bool TabStop(const QWidget *target)
{
    const Qt::FocusPolicy policy = target->focusPolicy();
    if (const auto *radio = qobject_cast<const QRadioButton *>(target); radio && radio->autoExclusive())
        return (policy & Qt::ClickFocus) == Qt::ClickFocus;
    return (policy & Qt::TabFocus) == Qt::TabFocus;
}

bool TakesTab(QWidget *widget, const QWidget *window)
{
    if (!widget || !widget->isVisibleTo(window) || !widget->isEnabled() || !WithinWindow(widget, window))
        return false;
    const QWidget *target = FocusTarget(widget);
    return target->isEnabled() && TabStop(target);
}

} // namespace

std::vector<RectControl *> TabOrder(const ControlList &holder)
{
    std::vector<RectControl *> order;
    Collect(holder, order);
    return order;
}

bool MoveFocusInTabOrder(const Window &window, bool forward)
{
    const QWidget *top = window.NativeWindow();
    if (!top)
        return false;
    const std::vector<RectControl *> order = TabOrder(window);
    const int count = int(order.size());
    // The control that has the focus: the last one in the order whose widget holds it (a
    // container's control comes after the container).
    int current = forward ? -1 : count;
    if (const QWidget *focus = QApplication::focusWidget())
        for (int i = 0; i < count; ++i)
            if (QWidget *widget = order[size_t(i)]->Widget();
                widget && (widget == focus || widget->isAncestorOf(focus)))
                current = i;
    for (int step = 1; step <= count; ++step) {
        const int at = ((forward ? current + step : current - step) % count + count) % count;
        QWidget *widget = order[size_t(at)]->Widget();
        if (at != current && TakesTab(widget, top)) {
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace fw
