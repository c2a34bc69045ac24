#pragma once
// Horizontal text alignment of controls that show text; Default is the control's own (left).
#include <Qt>

namespace fw {

enum class TextAlignment { Default = 0, Left = 1, Center = 2, Right = 3 };

inline Qt::Alignment HorizontalAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center: return Qt::AlignHCenter;
    case TextAlignment::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

} // namespace fw
