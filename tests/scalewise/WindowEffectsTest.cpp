// The curtain that opens the host window step by step, the one that closes it, and centring.
#include "tests/scalewise/HostWindow.h"

#include "framework/controls/Screen.h"
#include "framework/core/System.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class WindowEffects : public HostWindowTest {
protected:
    void SetUp() override
    {
        // The curtain's widths are the program's: each test starts as a program would.
        Scalewise::ForgetCurtainWidths();
        w = HostWindow::Make({934, 602}, {});
    }
    void TearDown() override
    {
        fw::System::StopLogCapture();
        fw::Screen::SetOverride(std::nullopt);
        HostWindowTest::TearDown();
    }
    std::shared_ptr<HostWindow> w;
};

TEST_F(WindowEffects, CurtainOpenWidensTheWindowStepByStepToJustPastItsDesignWidth)
{
    fw::System::StartLogCapture();
    w->Layout1().CurtainOpen(0); // 30 steps: (934 - 100) / 30 = 27.8, so 27 a step
    EXPECT_EQ(w->Width(), 100);
    fw::Timer &timer = *w->Layout1().ChangeWindowSizeTimer();
    EXPECT_EQ(timer.RunMode(), fw::Timer::Mode::Multiple);
    EXPECT_EQ(timer.Period(), 17);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer.RunMode() == fw::Timer::Mode::Off; }, 5000));

    QStringList expected{QStringLiteral("CurtainOpen 934 100")};
    for (int width = 100; width < 934; width += 27)
        expected << QString::number(width); // the width before each step: 100, 127, ..., 910
    EXPECT_EQ(fw::System::TakeLogCapture(), expected);
    EXPECT_EQ(expected.last(), QStringLiteral("910"));
    EXPECT_EQ(w->Width(), 937); // the last step passes the design width
}

TEST_F(WindowEffects, CurtainOffNarrowsByTheCountersStepsThenCloses)
{
    const int before = w->passes;
    w->Layout1().CurtainOff(0); // 934 / 20 = 46.7, so 46 a step
    // 21 narrowing steps: 888, 842, ..., 14 and the last one held at a width of 1.
    EXPECT_EQ(w->passes - before, 21);
    EXPECT_EQ(w->Width(), 1);
    EXPECT_FALSE(w->IsOpen());
}

TEST_F(WindowEffects, ACurtainStepOfZeroOrLessClosesAtOnce)
{
    for (const int64_t steps : {int64_t(1000), int64_t(-3)}) {
        auto window = HostWindow::Make({934, 602}, {});
        window->Layout1().CurtainOff(steps);
        EXPECT_EQ(window->passes, 0) << steps;
        EXPECT_FALSE(window->IsOpen()) << steps;
    }
}

TEST_F(WindowEffects, CenterWindowDropsTheHalfPixelTowardZero)
{
    fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900)});
    w->Layout1().CenterWindow();
    EXPECT_EQ(w->Left(), 253);
    EXPECT_EQ(w->Top(), 149);

    w->ResizeTo(1439, 905); // one pixel narrower, five pixels higher than the screen
    w->Layout1().CenterWindow();
    EXPECT_EQ(w->Left(), 0);
    EXPECT_EQ(w->Top(), -2);
}

} // namespace
