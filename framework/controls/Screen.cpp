/*
 * Answers questions about screen geometry from Qt, unless an override is set, which then stands
 * for the only screen.
 */
#include "framework/controls/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace fw::Screen {
namespace {
// A function-local static is built on first use, so callers need not care about initialization
// order.
std::optional<ScreenInfo> &Override()
{
    static std::optional<ScreenInfo> screen;
    return screen;
}
} // namespace

ScreenInfo At(int index)
{
    if (Override())
        return *Override();
    const auto screens = QGuiApplication::screens();
    // With no screen at all, callers still get a usable size.
    if (screens.isEmpty())
        return {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
    // An index out of range falls back to the primary screen.
    QScreen *screen = index >= 0 && index < screens.size() ? screens[index] : QGuiApplication::primaryScreen();
    return {screen->geometry(), screen->availableGeometry()};
}

ScreenInfo Containing(const QPoint &point)
{
    if (Override())
        return *Override();
    QScreen *screen = QGuiApplication::screenAt(point);
    return screen ? ScreenInfo{screen->geometry(), screen->availableGeometry()} : At(0);
}

// At least 1, matching At, which has an answer even without screens.
int Count() { return Override() ? 1 : std::max<int>(1, int(QGuiApplication::screens().size())); }

void SetOverride(std::optional<ScreenInfo> screen) { Override() = std::move(screen); }

} // namespace fw::Screen
