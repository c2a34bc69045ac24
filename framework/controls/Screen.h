#pragma once
// The screens' sizes, with a test seam that sets them.
#include <QRect>
#include <optional>

namespace fw {

struct ScreenInfo {
    QRect Rect;      // the whole screen
    QRect Available; // the part left to windows
    int Width() const { return Rect.width(); }
    int Height() const { return Rect.height(); }
    int AvailableHeight() const { return Available.height(); }
    int AvailableWidth() const { return Available.width(); }
    QRect AvailableRect() const { return Available; }
};

namespace Screen {
ScreenInfo At(int index);
// The screen that holds the point; the main screen when none does.
ScreenInfo Containing(const QPoint &point);
int Count();
// Test seam: every screen reads as this one until reset with nullopt.
void SetOverride(std::optional<ScreenInfo> screen);
} // namespace Screen

} // namespace fw
