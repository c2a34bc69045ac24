#pragma once
// Drops that a control does not take go on to what lies beneath it. Qt hands a drag to the
// widget under the pointer and then to its parents, never to a sibling underneath, so a control
// laid over another (an overlay over a preview) would otherwise swallow the other's drops.
// Qt also sends a drag's later events to the widget that took its entry, whatever widget they
// are sent to, so the control beneath is handed the drag by the framework itself, not by Qt.
#include <QPoint>

class QWidget;

namespace fw {

// The topmost widget beneath widget at point (in the coordinates of widget's parent) that accepts
// drops: a sibling lower in the stacking order, or a child of one. Nil when there is none.
QWidget *DropTargetBeneath(QWidget *widget, QPoint point);

} // namespace fw
