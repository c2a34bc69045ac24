/*
 * Throws a framework exception out of a menu handler and checks what the program does next. Each
 * test starts the program, registers a throwing handler for the File Info item and triggers its
 * native action. The first expects a fresh main window with the old one's stored state; the second
 * makes the recovery fail as well and expects that the program can still quit.
 */
#include "app/Module1.h"
#include "app/startup/App.h"
#include "framework/controls/Application.h"
#include "mainwindow/Window1.h"
#include "tests/support/AppFixture.h"
#include "tests/support/MenuActions.h"

namespace {

using Recovery = AppFixture;

void TriggerFailingHandler(Window1 &window)
{
    window.AddMenuHandler(window.FileFileInfo()->Name,
                          []() -> bool { throw fw::UnsupportedFormatException("broken picture"); });
    NativeAction(window, *window.FileFileInfo())->trigger();
}

} // namespace

TEST_F(Recovery, AFailingHandlerReplacesTheMainWindowAndKeepsTheProgramRunning)
{
    Start();
    auto broken = Window1::Instance();
    // Set on the old window alone, so a 1 on the fresh window has to have come through the stored
    // settings.
    broken->LogoWhiteTransparent = 1;
    TriggerFailingHandler(*broken);

    EXPECT_FALSE(broken->IsOpen());
    auto fresh = Window1::Instance();
    EXPECT_NE(fresh, broken);
    EXPECT_TRUE(fresh->IsOpen());
    EXPECT_TRUE(fresh->NativeWindow()->isVisible());
    EXPECT_EQ(fresh->LogoWhiteTransparent, 1); // restored from what the old one stored
    EXPECT_TRUE(ReadSettings().contains("LogoWhiteTransparent\t;\t1\n"));
    EXPECT_FALSE(App::Instance().QuitRequested());
    EXPECT_FALSE(App::Instance().dontclose);
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // A later quit from the menu works.
    NativeAction(*fresh, *fresh->FileQuit())->trigger();
    EXPECT_TRUE(App::Instance().QuitRequested());
}

TEST_F(Recovery, AFailingRecoveryDoesNotLeaveTheQuitRefused)
{
    Start();
    std::vector<QString> lastResort;
    // The handler holds a reference to the local vector, so it is taken out again before the test
    // ends.
    fw::Application::SetLastResort([&](const fw::RuntimeException &e) { lastResort.push_back(e.Message); });
    // The fresh window cannot open: the recovery itself fails.
    Module1::Diko.reset();
    TriggerFailingHandler(*Window1::Instance());
    fw::Application::SetLastResort(nullptr);

    EXPECT_EQ(lastResort.size(), 1u);
    EXPECT_FALSE(App::Instance().dontclose);
    // Puts back a dictionary, empty this time, so that Quit is tried without the fault planted
    // above.
    Module1::Diko = std::make_shared<fw::Dictionary>();
    EXPECT_TRUE(App::Instance().Quit());
}
