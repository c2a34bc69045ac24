// Tab and Shift+Tab follow the design's tab indexes, a container's controls in its place, and
// pass over what Tab cannot reach.
#include "framework/controls/TabOrder.h"
#include "framework/controls/ContainerControl.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/controls/Window.h"
#include "tests/support/TabWalk.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using K = fw::ControlKind;

// The rows list InnerB before InnerA while their tab indexes say the reverse, so a walk that meets
// InnerA first shows that the index decides inside a container too, not the order of the rows.
class Box : public fw::ContainerControl {
protected:
    // Left and top stay as the design row gave them, here 10 and 200; only the size is fixed.
    // InnerA ends at 100 + 80 = 180, within the width of 200, so neither inner control is cut off
    // by the box.
    void Layout() override { SetBounds(Left(), Top(), 200, 60); }
    void CreateControls() override
    {
        fw::BuildDesign(*this, {
                                   {.name = "InnerB",
                                    .kind = K::PushButton,
                                    .left = 0,
                                    .top = 0,
                                    .width = 80,
                                    .height = 22,
                                    .caption = "B",
                                    .tabIndex = 1},
                                   {.name = "InnerA",
                                    .kind = K::TextField,
                                    .left = 100,
                                    .top = 0,
                                    .width = 80,
                                    .height = 22,
                                    .tabIndex = 0},
                               });
    }
};

// A hidden 400 x 300 window; each test window adds its controls.
class HiddenWindow : public fw::Window {
protected:
    void Layout() override
    {
        SetWidth(400);
        SetHeight(300);
        // Creating the window does not show it. A test can read the tab order first, then calls
        // Show itself before it sends keys.
        Visible = false;
    }
};

// Rows stand out of tab order on purpose. Sorted by index they give First 0, Hidden 1, Box 2,
// NoFocus 3, Disabled 4, Late and Tie 5, Untold 6. Hidden, NoFocus and Disabled each give Tab a
// different reason to pass by, and the equal indexes of Late and Tie leave their row order to
// decide.
class TabWindow : public HiddenWindow {
public:
    QString ClassName() const override { return "TabWindow"; }

protected:
    void CreateControls() override
    {
        fw::DesignRow box{
            .name = "Box", .kind = K::Custom, .left = 10, .top = 200, .width = 200, .height = 60, .tabIndex = 2};
        // A custom row brings its own factory. It makes a new Box at each call, so two windows
        // never share one.
        box.make = [] { return std::make_shared<Box>(); };
        fw::BuildDesign(*this, {
                                   {.name = "Late",
                                    .kind = K::PushButton,
                                    .left = 10,
                                    .top = 10,
                                    .width = 80,
                                    .height = 22,
                                    .caption = "Late",
                                    .tabIndex = 5},
                                   {.name = "Hidden",
                                    .kind = K::PushButton,
                                    .left = 10,
                                    .top = 40,
                                    .width = 80,
                                    .height = 22,
                                    .visible = false,
                                    .tabIndex = 1},
                                   {.name = "First",
                                    .kind = K::TextField,
                                    .left = 10,
                                    .top = 70,
                                    .width = 80,
                                    .height = 22,
                                    .tabIndex = 0},
                                   box,
                                   {.name = "NoFocus",
                                    .kind = K::Canvas,
                                    .left = 100,
                                    .top = 10,
                                    .width = 40,
                                    .height = 40,
                                    .tabIndex = 3},
                                   {.name = "Disabled",
                                    .kind = K::PushButton,
                                    .left = 100,
                                    .top = 70,
                                    .width = 80,
                                    .height = 22,
                                    .caption = "Off",
                                    .tabIndex = 4},
                                   {.name = "Untold",
                                    .kind = K::CheckBox,
                                    .left = 200,
                                    .top = 10,
                                    .width = 80,
                                    .height = 22,
                                    .caption = "Untold"}, // its place in the table: 6
                                   {.name = "Tie",
                                    .kind = K::PushButton,
                                    .left = 200,
                                    .top = 40,
                                    .width = 80,
                                    .height = 22,
                                    .caption = "Tie",
                                    .tabIndex = 5},
                               });
        // Must follow BuildDesign, since Find has nothing to return until the rows have become
        // controls.
        Find<fw::RectControl>("Disabled")->SetEnabled(false);
    }
};

// Searches only the controls that TabOrder lists, so a focus anywhere else reads as "nothing" and
// fails the comparison instead of crashing the test.
QString Focused(const fw::Window &window)
{
    for (fw::RectControl *control : fw::TabOrder(window))
        if (control->HasFocus())
            return control->Name();
    return "nothing";
}

} // namespace

// Checks two things that differ: the list that TabOrder returns, then the stops that real key
// presses make. The list keeps controls that the keys pass by.
TEST(TabOrder, TabAndShiftTabFollowTheDesignsTabIndexes)
{
    auto window = fw::Window::Create<TabWindow>();
    QStringList order;
    for (fw::RectControl *control : fw::TabOrder(*window))
        order << control->Name();
    // Hidden, NoFocus and Disabled are in the list although Tab never stops there, so skipping
    // belongs to the key press and not to the order. InnerA and InnerB follow Box directly, before
    // NoFocus with index 3: their own 1 and 0 count only within the box.
    EXPECT_EQ(order, QStringList({"First", "Hidden", "Box", "InnerA", "InnerB", "NoFocus", "Disabled", "Late", "Tie",
                                  "Untold"}));

    window->Show();
    // A widget reports the keyboard focus only while its window is active, so without this and the
    // wait below Focused would find nothing.
    QApplication::setActiveWindow(window->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->NativeWindow()));
    // Both walks are counted from First, so the start is set and asserted before any key is sent.
    window->Find<fw::RectControl>("First")->SetFocus();
    ASSERT_EQ(Focused(*window), "First");
    QStringList walked;
    // There are six stops, so six presses go once round and end on First again, which is also
    // where the backward walk has to begin.
    for (int i = 0; i < 6; ++i) {
        // The focus widget is asked for anew at each press, because the press before has moved the
        // focus; a widget kept from the start would receive all the keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << Focused(*window);
    }
    EXPECT_EQ(walked, QStringList({"InnerA", "InnerB", "Late", "Tie", "Untold", "First"})) << "round at the end";
    walked.clear();
    for (int i = 0; i < 3; ++i) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab. From First
        // the first step back wraps round to Untold, then come Tie and Late.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        walked << Focused(*window);
    }
    EXPECT_EQ(walked, QStringList({"Untold", "Tie", "Late"}));
    window->Close();
}

namespace {

// Controls that Tab must pass by, among a radio group and a field that refuses most keys.
class HelperWindow : public HiddenWindow {
public:
    QString ClassName() const override { return "HelperWindow"; }

protected:
    void CreateControls() override
    {
        // The three rows share one name and differ by index, which is why the walk reports them as
        // Pick(0), Pick(1) and Pick(2). Only index 0 starts chosen, so stops at the other two show
        // that an unchosen button is reached as well.
        const auto radio = [](int index, int top) {
            return fw::DesignRow{.name = "Pick",
                                 .kind = K::RadioButton,
                                 .index = index,
                                 .left = 10,
                                 .top = top,
                                 .width = 80,
                                 .height = 22,
                                 .caption = "Pick",
                                 .value = index == 0};
        };
        // The box itself lies inside the window: it ends at 300 + 60 = 360 of 400 across and 250 +
        // 30 = 280 of 300 down. Only the field within it is out of view.
        fw::DesignRow clipped{.name = "Clipped", .kind = K::Custom, .left = 300, .top = 250, .width = 60, .height = 30};
        // ClippedBox is declared further down in this class; a member function's body may use it
        // because it is compiled as if the class were complete.
        clipped.make = [] { return std::make_shared<ClippedBox>(); };
        // No row gives a tab index, so the place in the table counts. Beyond starts at 400 in a
        // window 400 wide, whose last column is 399, so not one pixel of it shows.
        fw::BuildDesign(
            *this, {
                       {.name = "Start", .kind = K::TextField, .left = 10, .top = 10, .width = 80, .height = 22},
                       // Shown, inside the window, taking tabs as text: only its row keeps Tab out.
                       {.name = "Helper",
                        .kind = K::TextArea,
                        .left = 100,
                        .top = 10,
                        .width = 200,
                        .height = 100,
                        .takesFocus = false,
                        .acceptTabs = true},
                       radio(0, 120),
                       radio(1, 150),
                       radio(2, 180),
                       {.name = "Beyond", .kind = K::TextField, .left = 400, .top = 10, .width = 80, .height = 22},
                       clipped,
                       {.name = "Guarded", .kind = K::TextField, .left = 10, .top = 210, .width = 80, .height = 22},
                       {.name = "End",
                        .kind = K::PushButton,
                        .left = 10,
                        .top = 240,
                        .width = 80,
                        .height = 22,
                        .caption = "End"},
                   });
        // Takes digits and Tab only, as a number field does.
        Find<fw::TextField>("Guarded")->KeyDown = [](fw::RectControl &, const QString &key) {
            // True refuses the key. "7" is one digit and gives false, "a" gives true, and
            // character 9, the tab, gives false. Were the tab refused, both walks would stick at
            // Guarded.
            return key != QString(QChar(9)) && !(key.size() == 1 && key[0].isDigit());
        };
    }

    // A container whose one field lies beyond its own right edge: inside the window, never seen.
    class ClippedBox : public fw::ContainerControl {
    protected:
        void Layout() override { SetBounds(Left(), Top(), 60, 30); }
        void CreateControls() override
        {
            // The field starts at 70 in a box 60 wide, yet in the window it spans 370 to 390 of
            // 400. A check against the window's edges alone would take it for visible.
            fw::BuildDesign(
                *this,
                {{.name = "Hidden by its box", .kind = K::TextField, .left = 70, .top = 0, .width = 20, .height = 22}});
        }
    };
};

} // namespace

// A control that only serves the program, one beyond the window or its container's edge: Tab and
// Shift+Tab pass them by; each radio button is a stop; Shift+Tab is a Tab to a field's KeyDown.
TEST(TabOrder, TabPassesHelpersAndUnseenControlsAndStopsAtEachRadioButton)
{
    auto window = fw::Window::Create<HelperWindow>();
    window->Show();
    QApplication::setActiveWindow(window->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->NativeWindow()));
    window->Find<fw::RectControl>("Start")->SetFocus();
    ASSERT_EQ(FocusedControl(*window), "Start");

    // Helper, Beyond and the clipped field are absent. The round ends on Start, so the forward
    // walk leaves the focus where the backward one begins.
    const QStringList round = {"Pick(0)", "Pick(1)", "Pick(2)", "Guarded", "End", "Start"};
    EXPECT_EQ(WalkTab(*window, true), round);
    EXPECT_EQ(WalkTab(*window, false), Reversed(round));

    // Nor does a click give the helper the focus, and no tab became its text.
    auto *helper = window->Find<fw::TextArea>("Helper");
    // A text edit is a scroll area and gets its mouse events through its viewport, so the click is
    // sent there and not to the widget itself.
    QTest::mouseClick(qobject_cast<QTextEdit *>(helper->Widget())->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(FocusedControl(*window), "Start");
    // The helper accepts tabs as text, so one that had reached it during the walks would show
    // here.
    EXPECT_EQ(helper->Text(), "");
    window->Close();
}
