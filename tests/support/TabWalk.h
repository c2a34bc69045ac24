#pragma once
// Walks a window's Tab order the way a user does: each press of Tab or Shift+Tab goes to the
// widget that has the keyboard focus, and the control holding the focus is named after it.
#include "framework/controls/TabOrder.h"
#include "framework/controls/Window.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <algorithm>

// The control whose widget holds the keyboard focus, the innermost one (a container's controls
// follow it in the Tab order); a member of a control set as "name(index)"; "nothing" when none.
inline QString FocusedControl(const fw::Window &window)
{
    QString name = QStringLiteral("nothing");
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return name;
    for (const fw::RectControl *control : fw::TabOrder(window))
        if (const QWidget *widget = control->Widget(); widget && (widget == focus || widget->isAncestorOf(focus)))
            name = control->Index() == fw::NoIndex
                       ? control->Name()
                       : QStringLiteral("%1(%2)").arg(control->Name()).arg(control->Index());
    return name;
}

// Presses Tab (forward) or Shift+Tab until the focus is back on the control it started on, at
// most `presses` times; the focused control after each press. A walk that gets stuck shows the
// same name to the end.
inline QStringList WalkTab(const fw::Window &window, bool forward, int presses = 60)
{
    const QString start = FocusedControl(window);
    QStringList walked;
    for (int i = 0; i < presses; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        if (forward)
            QTest::keyClick(focus, Qt::Key_Tab);
        else
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        walked << FocusedControl(window);
        if (walked.back() == start)
            break;
    }
    return walked;
}

// The same walk backwards: the names a Shift+Tab walk from the same start must give.
inline QStringList Reversed(QStringList walked)
{
    if (walked.isEmpty())
        return walked;
    const QString start = walked.takeLast();
    std::reverse(walked.begin(), walked.end());
    walked << start;
    return walked;
}
