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
