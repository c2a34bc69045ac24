#pragma once
// The framework's alpha runs the other way from Qt's: 0 is opaque and 255 fully transparent.
// Colours are kept as QColors in Qt's sense (what a painter draws); these two functions are the
// only place where the two conventions meet.
#include <QColor>
#include <algorithm>

namespace fw {

// The framework's alpha of a colour: 0 opaque .. 255 fully transparent.
inline int AlphaOf(const QColor &color) { return 255 - color.alpha(); }

// The colour's red, green and blue with the framework's alpha (clamped to 0..255).
inline QColor WithAlpha(const QColor &color, int alpha)
{
    QColor result = color.toRgb();
    result.setAlpha(255 - std::clamp(alpha, 0, 255));
    return result;
}

} // namespace fw
