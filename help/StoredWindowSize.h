#pragma once
// The help window's size as the settings keep it under "ManualWin": width, "x", height.
#include <QSize>
#include <QString>

namespace StoredWindowSize {

// "934x602": each side as plain decimal integer text.
QString ToText(QSize size);

// The size a stored text asks for, made usable: each side truncated toward zero, a side that is
// missing keeps the current one, and each side is held within the minimum and the screen (the
// minimum wins on a screen smaller than it). Parts after the second are ignored.
QSize FromText(const QString &text, QSize current, QSize minimum, QSize screen);

} // namespace StoredWindowSize
