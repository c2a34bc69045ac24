// The copyright-notice window opens centred on the main window, wherever that was moved, and
// stays inside the screen's free area.
#include "framework/controls/Screen.h"
#include "mainwindow/WinFileInfo.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <QMainWindow>
#include <optional>

namespace {

using NoticePlacement = MainWindowFixture;

QRect Frame(const fw::Window &window) { return window.NativeWindow()->frameGeometry(); }

} // namespace

TEST_F(NoticePlacement, TheNoticeWindowOpensCentredOnTheMainWindowAndOnTheScreen)
{
    // The fixture's screen: 1280 x 1024, of which 0, 0 to 1280, 1000 is free.
    const QRect free = fw::Screen::At(0).AvailableRect();
    struct Case {
        const char *where;
        QPoint mainAt;
        std::optional<Qt::Corner> pushedInto; // where centring would leave the free area
    };
    const Case cases[] = {
        {"left top", {0, 0}, std::nullopt},
        {"right", {345, 150}, std::nullopt},
        {"half off the right bottom corner", {900, 700}, Qt::BottomRightCorner},
        {"half off the left top corner", {-700, -600}, Qt::TopLeftCorner},
    };
    auto w = Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        w->NativeWindow()->move(c.mainAt);
        ASSERT_EQ(Frame(*w).topLeft(), c.mainAt);
        w->BvlFileInfo()->Push();
        auto notice = WinFileInfo::Instance();
        const QRect shown = Frame(*notice);
        EXPECT_TRUE(free.contains(shown)) << shown.x() << "," << shown.y();
        if (c.pushedInto == Qt::BottomRightCorner) {
            EXPECT_EQ(shown.bottomRight(), free.bottomRight());
        } else if (c.pushedInto == Qt::TopLeftCorner) {
            EXPECT_EQ(shown.topLeft(), free.topLeft());
        } else {
            const QPointF offset = QRectF(shown).center() - QRectF(Frame(*w)).center();
            EXPECT_LE(offset.manhattanLength(), 1.0) << offset.x() << "," << offset.y();
        }
        notice->PbCancel()->Push();
    }
}
