// Resizing and Resized from Qt's one kind of resize event: every step of a user's resize is
// "resizing", a pause ends it; a size set in code is one complete resize.
#include "framework/controls/Window.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ResizeProbe : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("ResizeProbe"); }
    QStringList events;
    // Started by a test: how long after it the last Resized came.
    QElapsedTimer sinceStep;
    qint64 resizedAfterMs = -1;

protected:
    void Layout() override
    {
        SetWidth(300);
        SetHeight(200);
        SetResizable(true);
        Visible = false;
    }
    void Event_Resizing() override { events << QStringLiteral("resizing %1x%2").arg(Width()).arg(Height()); }
    void Event_Resized() override
    {
        events << QStringLiteral("resized %1x%2").arg(Width()).arg(Height());
        resizedAfterMs = sinceStep.isValid() ? sinceStep.elapsed() : -1;
    }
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
    // A step of the user's drag of the window's edge, as the window system reports it. Steps
    // made one after another come with no pause between them: the event loop, where a pause
    // would end the resize, does not run meanwhile.
    void UserResize(int width, int height) { w->NativeWindow()->resize(width, height); }
    // A pause that ends a resize: the events run until a timer started after the last step, with
    // a longer delay, has fired.
    void WaitForTheEnd()
    {
        bool paused = false;
        QTimer::singleShot(fw::Window::ResizeDoneDelay * 3, Qt::PreciseTimer, [&] { paused = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return paused; }, 30000));
    }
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
    w->sinceStep.start();
    UserResize(340, 210);
    UserResize(340, 210); // no change: nothing
    EXPECT_EQ(w->events, (QStringList{"resizing 320x200", "resizing 340x210"}));
    WaitForTheEnd();
    EXPECT_EQ(w->events, (QStringList{"resizing 320x200", "resizing 340x210", "resized 340x210"}));
    // Not before the pause (a coarse timer may run out up to 5% early).
    EXPECT_GE(w->resizedAfterMs, fw::Window::ResizeDoneDelay * 9 / 10);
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
