#pragma once
// What shows a menu bar's menu or item in a window: the Qt menu or action of the item's name.
#include "framework/controls/Menu.h"
#include "framework/controls/Window.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

inline QAction *NativeAction(const fw::Window &window, const fw::MenuItem &item)
{
    return window.NativeWindow()->menuBar()->findChild<QAction *>(item.Name);
}

inline QMenu *NativeMenu(const fw::Window &window, const fw::MenuItem &menu)
{
    return window.NativeWindow()->menuBar()->findChild<QMenu *>(menu.Name);
}
