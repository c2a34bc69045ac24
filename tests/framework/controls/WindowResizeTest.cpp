// Resizing and Resized from Qt's one kind of resize event: every step of a user's resize is
// "resizing", a pause ends it; a size set in code is one complete resize.
#include "framework/controls/Window.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ResizeProbe : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("ResizeProbe"); }
    QStringList events;

protected:
    void Layout() override
    {
        SetWidth(300);
        SetHeight(200);
        SetResizable(true);
        Visible = false;
    }
    void Event_Resizing() override { events << QStringLiteral("resizing %1x%2").arg(Width()).arg(Height()); }
    void Event_Resized() override { events << QStringLiteral("resized %1x%2").arg(Width()).arg(Height()); }
};

class WindowResize : public testing::Test {
protected:
    void SetUp() override
    {
        w = fw::Window::Create<ResizeProbe>();
        w->Show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { w->Close(); }
    // As the window system does while the user drags the window's edge.
    void UserResize(int width, int height)
    {
        w->NativeWindow()->resize(width, height);
        QCoreApplication::processEvents();
    }
    void WaitForTheEnd() { QTest::qWait(fw::Window::ResizeDoneDelay * 3); }
    std::shared_ptr<ResizeProbe> w;
};

TEST_F(WindowResize, ShowingIsNoResize)
{
    WaitForTheEnd();
    EXPECT_TRUE(w->events.isEmpty());
}

TEST_F(WindowResize, AUsersResizeIsResizingAtEveryStepThenOneResized)
{
    UserResize(320, 200);
    UserResize(340, 210);
    UserResize(340, 210); // no change: nothing
    EXPECT_EQ(w->events, (QStringList{"resizing 320x200", "resizing 340x210"}));
    WaitForTheEnd();
    EXPECT_EQ(w->events, (QStringList{"resizing 320x200", "resizing 340x210", "resized 340x210"}));
}

TEST_F(WindowResize, AResizeThatEndsWhereItBeganIsNoResized)
{
    UserResize(320, 200);
    UserResize(300, 200);
    WaitForTheEnd();
    EXPECT_EQ(w->events, (QStringList{"resizing 320x200", "resizing 300x200"}));
}

TEST_F(WindowResize, ASizeSetInCodeIsOneResizedAtOnce)
{
    w->SetWidth(400);
    w->SetWidth(400);
    EXPECT_EQ(w->events, (QStringList{"resized 400x200"}));
    // It also ends a user's resize in progress.
    UserResize(420, 200);
    w->SetHeight(250);
    WaitForTheEnd();
    EXPECT_EQ(w->events, (QStringList{"resized 400x200", "resizing 420x200", "resized 420x250"}));
}

} // namespace
