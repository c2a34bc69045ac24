// Which rule each kind takes in the pass's own order, and the rules of the kinds whose size or
// text size is their own business: fixed-size kinds, text sizes with their caps, list rows.
#include "tests/scalewise/EveryKindWindow.h"
#include "tests/scalewise/HostWindow.h"

#include "scalewise/RescaleRules.h"

#include "framework/controls/Arrows.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Indicators.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PopupMenu.h"

#include <gtest/gtest.h>
#include <map>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class KindRules : public HostWindowTest {
protected:
};

TEST_F(KindRules, EachControlTakesTheRuleOfTheFirstKindItIsInThePasssOrder)
{
    auto w = fw::Window::Create<EveryKindWindow>();
    // Kinds derived from a tested kind take the first one they are: a tab panel is a page panel,
    // a combo box (and our own popup menu) a popup menu, a container's holder and our own canvas
    // a canvas; a control of our own straight from RectControl takes the general rule.
    const std::map<QString, QString> expected = {
        {"Rectangle1", "Rectangle"},
        {"TabPanel1", "TabPanel"},
        {"RoundRectangle1", "RoundRectangle"},
        {"Oval1", "Oval"},
        {"Placard1", "Placard"},
        {"Line1", "Line"},
        {"Slider1", "Slider"},
        {"ScrollBar1", "ScrollBar"},
        {"DisclosureTriangle1", "DisclosureTriangle"},
        {"PopupArrow1", "PopupArrow"},
        {"UpDownArrows1", "UpDownArrows"},
        {"Separator1", "Separator"},
        {"ProgressWheel1", "ProgressWheel"},
        {"ProgressBar1", "ProgressBar"},
        {"ImageWell1", "ImageWell"},
        {"HTMLViewer1", "HTMLViewer"},
        {"GroupBox1", "GroupBox"},
        {"PagePanel1", "PagePanel"},
        {"Canvas1", "Canvas"},
        {"PushButton1", "PushButton"},
        {"SegmentedControl1", "SegmentedControl"},
        {"BevelButton1", "BevelButton"},
        {"Label1", "Label"},
        {"CheckBox1", "CheckBox"},
        {"Choice", "RadioButton"},
        {"MoviePlayer1", "MoviePlayer"},
        {"TextField1", "TextField"},
        {"ComboBox1", "PopupMenu"},
        {"PopupMenu1", "PopupMenu"},
        {"OwnPopupMenu1", "PopupMenu"},
        {"ListBox1", "ListBox"},
        {"TextArea1", "TextArea"},
        {"Timer1", ""},
        {"OwnCanvas1", "Canvas"},
        {"OwnControl1", "RectControl"},
        {"Hidden1", "PushButton"},
        {"Scalewise1", "Canvas"},
    };
    for (int i = 0; i < w->ControlCount(); ++i) {
        const fw::Control &control = *w->ControlAt(i);
        const RescaleRule *rule = RescaleRuleFor(control);
        ASSERT_TRUE(expected.contains(control.Name())) << control.Name().toStdString();
        EXPECT_EQ(rule ? QString::fromLatin1(rule->kind) : QString(), expected.at(control.Name()))
            << control.Name().toStdString();
    }
}

TEST_F(KindRules, EveryKindSurvivesPassesAtOtherSizesAndBack)
{
    auto w = fw::Window::Create<EveryKindWindow>();
    Scalewise &layout = *w->Scalewise1();
    layout.Init(w.get(), 0, 0);
    for (const QSize size : {QSize(960, 630), QSize(320, 210), QSize(640, 420)}) {
        w->SetWidth(size.width());
        w->SetHeight(size.height());
        EXPECT_NO_THROW(layout.SizAll(w.get(), false, false));
    }
    EXPECT_FALSE(w->Find<fw::RectControl>(QStringLiteral("Hidden1"))->Visible());
    EXPECT_EQ(BoxOf(*w->Find<fw::RectControl>(QStringLiteral("Rectangle1"))), (Box{10, 10, 60, 40}));
}

TEST_F(KindRules, FixedSizeKindsMoveButKeepTheSizesTheirRulesLeaveAlone)
{
    using K = fw::ControlKind;
    auto w = HostWindow::Make(
        {400, 300},
        {
            {.name = "Triangle", .kind = K::DisclosureTriangle, .left = 100, .top = 50, .width = 20, .height = 20},
            {.name = "Separator", .kind = K::Separator, .left = 100, .top = 100, .width = 200, .height = 4},
            {.name = "KeptSeparator", .kind = K::Separator, .left = 100, .top = 120, .width = 200, .height = 4},
            {.name = "Line",
             .kind = K::Line,
             .left = 10,
             .top = 10,
             .width = 200,
             .height = 100,
             .x1 = 0,
             .y1 = 0,
             .x2 = 200,
             .y2 = 100},
            {.name = "Wheel", .kind = K::ProgressWheel, .left = 40, .top = 200, .width = 32, .height = 32},
        });
    w->Layout1().KeepRatios = QStringLiteral("KeptSeparator\n"); // the single form would name "Separator" too
    w->Layout1().NoContentResizes = QStringLiteral("Triangle\nSeparator\nLine\nWheel\n"); // no content to keep

    w->ResizeTo(600, 300);
    EXPECT_EQ(BoxOf(w->Get<fw::DisclosureTriangle>("Triangle")), (Box{150, 50, 20, 20}));
    EXPECT_EQ(BoxOf(w->Get<fw::Separator>("Separator")), (Box{150, 100, 300, 4}));
    EXPECT_EQ(BoxOf(w->Get<fw::Separator>("KeptSeparator")), (Box{150, 120, 200, 4})); // ratio 1

    w->ResizeTo(600, 450);
    EXPECT_EQ(w->Get<fw::Line>("Line").X2(), 300.0);
    EXPECT_EQ(w->Get<fw::Line>("Line").Y2(), 150.0);
    w->ResizeTo(401, 300);
    EXPECT_EQ(w->Get<fw::Line>("Line").X2(), 200.5); // not truncated

    // The wheel grows only while the window is wider than its design, each side by its own.
    const std::tuple<int, int, Box> wheel[] = {
        {400, 600, {40, 400, 32, 32}}, // not wider: as built
        {800, 600, {80, 400, 64, 64}},
        {300, 300, {30, 200, 64, 64}}, // keeps what the last wider pass gave it
        {800, 150, {80, 100, 64, 16}},
    };
    for (const auto &[width, height, box] : wheel) {
        w->ResizeTo(width, height);
        EXPECT_EQ(BoxOf(w->Get<fw::ProgressWheel>("Wheel")), box) << width << " x " << height;
    }
}

TEST_F(KindRules, TextSizesFollowWidthPlusHeightWithTheirCaps)
{
    using K = fw::ControlKind;
    // clang-format off
    auto w = HostWindow::Make({500, 300}, {
        {.name = "Label20", .kind = K::Label, .left = 10, .top = 10, .width = 100, .height = 20, .caption = "A", .textSize = 20},
        {.name = "Tab20", .kind = K::TabPanel, .left = 10, .top = 40, .width = 100, .height = 60, .caption = "A\nB", .textSize = 20},
        {.name = "Popup20", .kind = K::PopupMenu, .left = 10, .top = 110, .width = 100, .height = 24, .caption = "A", .textSize = 20},
        {.name = "Label12", .kind = K::Label, .left = 120, .top = 10, .width = 100, .height = 20, .caption = "A", .textSize = 12},
        {.name = "Tab12", .kind = K::TabPanel, .left = 120, .top = 40, .width = 100, .height = 60, .caption = "A\nB", .textSize = 12},
        {.name = "Popup12", .kind = K::PopupMenu, .left = 120, .top = 110, .width = 100, .height = 24, .caption = "A", .textSize = 12},
        {.name = "Combo12", .kind = K::ComboBox, .left = 120, .top = 140, .width = 100, .height = 24, .caption = "A", .textSize = 12},
        {.name = "Group13", .kind = K::GroupBox, .left = 230, .top = 10, .width = 100, .height = 60, .caption = "G", .textSize = 13},
        {.name = "List0", .kind = K::ListBox, .left = 230, .top = 80, .width = 100, .height = 60},
        {.name = "List13", .kind = K::ListBox, .left = 340, .top = 80, .width = 100, .height = 60, .textSize = 13},
        {.name = "Kept0", .kind = K::ListBox, .left = 340, .top = 150, .width = 100, .height = 60},
    });
    // clang-format on
    w->Layout1().NoContentResizes = QStringLiteral("Kept0\n");
    w->passOnResize = false;

    struct Case {
        int width, height;
        std::map<QString, float> sizes;
        std::map<QString, int> rowHeights;
    };
    const Case cases[] = {
        {500, 300, {{"Label20", 20}, {"Tab20", 18}, {"Popup20", 16}, {"List0", 12}}, {{"List0", 24}, {"Kept0", 24}}},
        {750, 450, {{"Label12", 18}, {"Tab12", 18}, {"Popup12", 16}, {"Combo12", 16}}, {{"List0", 36}, {"Kept0", 36}}},
        {250, 150, {{"Label12", 6}, {"Tab12", 6}, {"Popup12", 6}, {"Combo12", 6}, {"Group13", 6.5f}}, {{"List0", 12}}},
        {700, 300, {{"Label12", 15}, {"Tab12", 15}, {"List0", 15}}, {{"List0", 30}}}, // width only: ratio 1
        {550, 330, {{"List13", 14.3f}, {"Group13", 14.3f}}, {{"List13", 28}}},        // 28.6, truncated
    };
    for (const Case &c : cases) {
        w->ResizeTo(c.width, c.height);
        w->Layout1().SizAll(w.get(), false, false);
        for (const auto &[name, size] : c.sizes)
            EXPECT_EQ(w->Get<fw::RectControl>(name).TextSize(), size) << name.toStdString() << " at " << c.width;
        for (const auto &[name, height] : c.rowHeights)
            EXPECT_EQ(w->Get<fw::ListBox>(name).DefaultRowHeight(), height) << name.toStdString() << " at " << c.width;
    }
    // Content left alone: the size stays the default, the rows still follow the window.
    EXPECT_EQ(w->Get<fw::ListBox>("Kept0").TextSize(), 0.0f);
    EXPECT_EQ(w->Get<fw::TabPanel>("Tab12").TextUnit, fw::FontUnit::Pixel);

    // The keep-ratio flag changes the geometry only.
    w->Layout1().SizAll(w.get(), false, true);
    EXPECT_EQ(w->Get<fw::ListBox>("List13").TextSize(), 14.3f);
}

} // namespace
