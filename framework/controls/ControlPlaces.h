#pragma once
// Where a control stands on the screen: plain geometry of a control and its window.
#include "framework/controls/Control.h"
#include "framework/controls/Window.h"

#include <QPoint>

namespace fw {

// The screen place of the control's window content, from which the control's Left and Top count.
inline QPoint WindowPlaceOf(const Control &control)
{
    const Window *window = control.TrueWindow();
    return window ? QPoint(window->Left(), window->Top()) : QPoint();
}

// The screen point of the point (x, y) of a control, in its own coordinates as its mouse events
// give them. A drag counts from there, where the press happened, and not from where the pointer
// is when the press is handled: handled late, while the program was busy, it still moves the
// control by the pointer's whole way.
inline QPoint ScreenPointOf(const RectControl &control, int x, int y)
{
    return WindowPlaceOf(control) + QPoint(control.Left() + x, control.Top() + y);
}

} // namespace fw
