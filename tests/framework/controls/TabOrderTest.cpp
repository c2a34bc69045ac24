// Tab and Shift+Tab follow the design's tab indexes, a container's controls in its place, and
// pass over what Tab cannot reach.
#include "framework/controls/TabOrder.h"
#include "framework/controls/ContainerControl.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/Window.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using K = fw::ControlKind;

class Box : public fw::ContainerControl {
protected:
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

class TabWindow : public fw::Window {
public:
    QString ClassName() const override { return "TabWindow"; }

protected:
    void Layout() override
    {
        SetWidth(400);
        SetHeight(300);
        Visible = false;
    }
    void CreateControls() override
    {
        fw::DesignRow box{
            .name = "Box", .kind = K::Custom, .left = 10, .top = 200, .width = 200, .height = 60, .tabIndex = 2};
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
        Find<fw::RectControl>("Disabled")->SetEnabled(false);
    }
};

QString Focused(const fw::Window &window)
{
    for (fw::RectControl *control : fw::TabOrder(window))
        if (control->HasFocus())
            return control->Name();
    return "nothing";
}

} // namespace

TEST(TabOrder, TabAndShiftTabFollowTheDesignsTabIndexes)
{
    auto window = fw::Window::Create<TabWindow>();
    QStringList order;
    for (fw::RectControl *control : fw::TabOrder(*window))
        order << control->Name();
    EXPECT_EQ(order, QStringList({"First", "Hidden", "Box", "InnerA", "InnerB", "NoFocus", "Disabled", "Late", "Tie",
                                  "Untold"}));

    window->Show();
    QApplication::setActiveWindow(window->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->NativeWindow()));
    window->Find<fw::RectControl>("First")->SetFocus();
    ASSERT_EQ(Focused(*window), "First");
    QStringList walked;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << Focused(*window);
    }
    EXPECT_EQ(walked, QStringList({"InnerA", "InnerB", "Late", "Tie", "Untold", "First"})) << "round at the end";
    walked.clear();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        walked << Focused(*window);
    }
    EXPECT_EQ(walked, QStringList({"Untold", "Tie", "Late"}));
    window->Close();
}
