/*
 * Looks for a drop's taker among a widget's lower siblings, nearest first.
 */
#include "framework/controls/DropPassThrough.h"

#include <QWidget>

namespace fw {

QWidget *DropTargetBeneath(QWidget *widget, QPoint point)
{
    QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    const QObjectList &children = parent->children();
    // Qt keeps children in stacking order, topmost last, so counting down from the widget goes
    // deeper.
    for (qsizetype i = children.indexOf(widget) - 1; i >= 0; --i) {
        auto *sibling = qobject_cast<QWidget *>(children[i]);
        if (!sibling || sibling->isWindow() || sibling->isHidden() || !sibling->geometry().contains(point))
            continue;
        QWidget *hit = sibling->childAt(sibling->mapFromParent(point));
        if (!hit)
            hit = sibling;
        // childAt gives the innermost child; climb to the nearest one that accepts drops, no
        // further than the sibling.
        while (hit != sibling && !hit->acceptDrops())
            hit = hit->parentWidget();
        if (hit->acceptDrops() && hit->isEnabled())
            return hit;
    }
    return nullptr;
}

} // namespace fw
