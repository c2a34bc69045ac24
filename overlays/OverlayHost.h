#pragma once
// What an overlay box reaches beyond itself. The main window is the window the box stands on,
// when that is the main window: a box on another window (a test's) finds none and falls back
// on its own, and no box ever creates a main window as a side effect of a paint, a tick or a
// drop.
#include "mainwindow/Window1.h"

#include <QPoint>

inline Window1 *MainWindowOf(const fw::Control &box) { return dynamic_cast<Window1 *>(box.TrueWindow()); }

// The screen place of the box's window content, from which the box's Left and Top count.
inline QPoint WindowPlaceOf(const fw::Control &box)
{
    const fw::Window *window = box.TrueWindow();
    return window ? QPoint(window->Left(), window->Top()) : QPoint();
}

// The screen point of the point (x, y) of a box, in its own coordinates as its mouse events give
// them. A drag counts from there, where the press happened, and not from where the pointer is
// when the press is handled: handled late, while the program was busy, it still moves the box by
// the pointer's whole way.
inline QPoint ScreenPointOf(const fw::RectControl &box, int x, int y)
{
    return WindowPlaceOf(box) + QPoint(box.Left() + x, box.Top() + y);
}
