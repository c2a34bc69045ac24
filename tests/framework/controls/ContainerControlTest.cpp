// A container control on a window: its own design, the order in which it and its controls open
// and close, its locked controls when it is resized, and its timers when the window closes.
#include "framework/controls/ContainerControl.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Label.h"
#include "framework/controls/Timer.h"
#include "framework/controls/Window.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// One log for the window, the container and its controls, so that their order relative to each
// other can be compared. It outlives each test, which is why a test that reads it clears it first.
std::vector<QString> events;

// A container with a design of its own: a plain label, a label locked to the right edge and a
// running timer. Each of them, and the container itself, logs its opening and closing.
class ProbeContainer : public fw::ContainerControl {
protected:
    // Keeps the place it has and sets only the design size. The 200 is what the locked label's
    // width is measured against: a host that makes the container 260 wide adds 60 to the label.
    void Layout() override { SetBounds(Left(), Top(), 200, 100); }
    void CreateControls() override
    {
        // Stretched names Fixed as its parent, yet its left and top are still counted from the
        // container, not from Fixed.
        fw::BuildDesign(
            *this,
            {{.name = "Fixed", .kind = fw::ControlKind::Label, .left = 10, .top = 20, .width = 50, .height = 20},
             {.name = "Stretched",
              .kind = fw::ControlKind::Label,
              .left = 0,
              .top = 50,
              .width = 200,
              .height = 20,
              .parent = "Fixed",
              .lockRight = true},
             {.name = "Ticker", .kind = fw::ControlKind::Timer, .period = 50, .mode = fw::Timer::Mode::Multiple}});
        // Runs after the design is built, when the controls exist, and before they open, so that
        // no opening is missed.
        for (const auto &control : Controls()) {
            control->Open = [](fw::Control &c) { events.push_back("open " + c.Name()); };
            control->Close = [](fw::Control &c) { events.push_back("close " + c.Name()); };
        }
    }
    void Event_Open() override { events.push_back("open container"); }
    void Event_Close() override { events.push_back("close container"); }
};

class HostWindow : public fw::Window {
public:
    QString ClassName() const override { return QStringLiteral("HostWindow"); }
    ProbeContainer *Container() const { return Find<ProbeContainer>(QStringLiteral("Container1")); }

protected:
    void Layout() override
    {
        SetWidth(400);
        SetHeight(300);
        // Keeps the window off the screen; opening, layout and closing are tested without it being
        // shown.
        Visible = false;
    }
    void CreateControls() override
    {
        fw::BuildDesign(*this, {{.name = "Container1",
                                 .kind = fw::ControlKind::Custom,
                                 .left = 30,
                                 .top = 40,
                                 .width = 260,
                                 .height = 100,
                                 .make = [] { return std::make_shared<ProbeContainer>(); }}});
    }
    void Event_Open() override { events.push_back("open window"); }
    // Returning false lets the close go on; the request is logged ahead of all the close events.
    bool Event_CancelClose(bool) override
    {
        events.push_back("close request");
        return false;
    }
};

} // namespace

TEST(ContainerControl, ItsControlsOpenBeforeItAndCloseBeforeIt)
{
    events.clear();
    auto window = fw::Window::Create<HostWindow>();
    EXPECT_EQ(events,
              (std::vector<QString>{"open Fixed", "open Stretched", "open Ticker", "open container", "open window"}));
    events.clear();
    ProbeContainer *container = window->Container();
    // The lower-case name finds the control named Ticker, so the lookup ignores case. The pointer
    // does not own the timer and is used after Close, while window still holds its controls.
    auto *ticker = container->Find<fw::Timer>("ticker");
    window->Close();
    EXPECT_EQ(events, (std::vector<QString>{"close request", "close Fixed", "close Stretched", "close Ticker",
                                            "close container"}));
    EXPECT_EQ(ticker->RunMode(), fw::Timer::Mode::Off); // stopped with its window
}

TEST(ContainerControl, ItsControlsSitInItAndFollowItsRightEdgeWhenLockedToIt)
{
    auto window = fw::Window::Create<HostWindow>();
    ProbeContainer *container = window->Container();
    auto *fixed = container->Find<fw::Label>("Fixed");
    auto *stretched = container->Find<fw::Label>("Stretched");
    ASSERT_TRUE(fixed && stretched);
    // A container's controls are not among the window's own names; they are found through the
    // container, although their TrueWindow is the window.
    EXPECT_EQ(window->ControlNamed("Fixed"), nullptr);
    EXPECT_EQ(fixed->TrueWindow(), window.get());
    EXPECT_EQ(stretched->Parent, fixed);
    // Places in the container; the design's 200 grew with the window's 260.
    EXPECT_EQ(QRect(fixed->Left(), fixed->Top(), fixed->Width(), fixed->Height()), QRect(10, 20, 50, 20));
    EXPECT_EQ(QRect(stretched->Left(), stretched->Top(), stretched->Width(), stretched->Height()),
              QRect(0, 50, 260, 20));
    // The container's place plus the label's: 30 + 10 across and 40 + 20 down.
    EXPECT_EQ(fixed->Widget()->mapTo(window->Content(), QPoint(0, 0)), QPoint(40, 60));

    // The container grows by 40, from 260 to 300, and the locked label goes with it; the label
    // without the lock keeps its 50.
    container->SetWidth(300);
    EXPECT_EQ(stretched->Width(), 300);
    EXPECT_EQ(fixed->Width(), 50);
    container->SetLeft(0); // a move changes no size
    EXPECT_EQ(stretched->Width(), 300);
    window->Close();
}
