#pragma once
// What an overlay box reaches beyond itself. The main window is the window the box stands on,
// when that is the main window: a box on another window (a test's) finds none and falls back
// on its own, and no box ever creates a main window as a side effect of a paint, a tick or a
// drop.
#include "framework/controls/ControlPlaces.h"
#include "mainwindow/Window1.h"

inline Window1 *MainWindowOf(const fw::Control &box) { return dynamic_cast<Window1 *>(box.TrueWindow()); }
