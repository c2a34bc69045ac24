/*
 * Joins a QScrollBar to the control and range interfaces and raises Event_ValueChanged when its
 * value changes.
 */
#include "framework/controls/ScrollBar.h"

#include <QScrollBar>

namespace fw {

// RectControl is the first base, so the widget exists by the time RangeValue takes it.
ScrollBar::ScrollBar() : RectControl(new QScrollBar(Qt::Vertical)), RangeValue(static_cast<QScrollBar *>(Widget()))
{
    QObject::connect(View(), &QScrollBar::valueChanged, SignalContext(),
                     [this] { Raise([this] { Event_ValueChanged(); }); });
}

QScrollBar *ScrollBar::View() const { return static_cast<QScrollBar *>(Widget()); }

void ScrollBar::SetBounds(int left, int top, int width, int height)
{
    // 200 by 16 is horizontal; a square box is vertical.
    if (View())
        View()->setOrientation(width > height ? Qt::Horizontal : Qt::Vertical);
    RectControl::SetBounds(left, top, width, height);
}

} // namespace fw
