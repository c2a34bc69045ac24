// What the control kinds hold beyond their widgets: exact text sizes, set membership, a line's
// ends and a segmented control's segments.
#include "framework/controls/BevelButton.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/SegmentedControl.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"

#include <QApplication>
#include <QFontInfo>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A control kind for the table below. It holds a function that makes the control, not the control
// itself, because the table is filled before main runs and a widget cannot be made before the
// QApplication exists.
struct Kind {
    const char *name;
    std::function<std::shared_ptr<fw::RectControl>()> make;
};

template <class C> Kind K(const char *name)
{
    return {name, [] { return std::make_shared<C>(); }};
}

const Kind TextKinds[] = {
    K<fw::Label>("Label"),           K<fw::CheckBox>("CheckBox"),       K<fw::RadioButton>("RadioButton"),
    K<fw::PushButton>("PushButton"), K<fw::BevelButton>("BevelButton"), K<fw::GroupBox>("GroupBox"),
    K<fw::TabPanel>("TabPanel"),     K<fw::TextField>("TextField"),     K<fw::PopupMenu>("PopupMenu"),
    K<fw::ComboBox>("ComboBox"),     K<fw::ListBox>("ListBox"),
};

// The pixels the widget's font asks for.
double ShownPixels(const QWidget &widget)
{
    const QFont font = widget.font();
    // A font set in points reports a pixel size of -1, so its size is worked out from the screen's
    // resolution: at 96 dots per inch, 8.625 points are 8.625 * 96 / 72 = 11.5 pixels.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * widget.logicalDpiY() / 72.0;
}

} // namespace

TEST(ControlKinds, TextSizesAreKeptExactlyAndZeroIsTheDefaultSize)
{
    for (const Kind &kind : TextKinds) {
        SCOPED_TRACE(kind.name);
        auto control = kind.make();
        QWidget &widget = *control->Widget();
        EXPECT_EQ(control->TextSize(), 0.0f);

        control->SetTextSize(11.5);
        EXPECT_EQ(control->TextSize(), 11.5f);
        // QFont holds pixel sizes as whole numbers, so 11.5 can only be reached through a size in
        // points; hence the small tolerance. The 20 below is whole and is expected as a pixel size
        // directly.
        EXPECT_NEAR(ShownPixels(widget), 11.5, 1e-9);
        control->SetTextSize(20);
        EXPECT_EQ(control->TextSize(), 20.0f);
        EXPECT_EQ(widget.font().pixelSize(), 20);

        control->SetTextSize(0);
        EXPECT_EQ(control->TextSize(), 0.0f);
        // Asked for this widget, since the platform may give different widget classes different
        // default fonts.
        const QFont standard = QApplication::font(&widget);
        EXPECT_EQ(widget.font().pointSizeF(), standard.pointSizeF()) << "back at the platform's size";
        EXPECT_EQ(widget.font().pixelSize(), standard.pixelSize());
    }
}

// A heavy face that is missing shows in the fallback family at its heaviest weight; any other
// missing family, and an installed one, keep the weight they have.
TEST(ControlKinds, AMissingHeavyFaceStaysHeavy)
{
    const QString installed = QFontInfo(QApplication::font()).family();
    // The heavy word counts in either case, but only at the end of a longer name: "Black" by
    // itself is taken as a family name. The installed family shows that a font that is found is
    // left alone.
    struct Case {
        QString family;
        bool heavy;
    } const cases[] = {
        {"Nonesuch Black", true}, {"Nonesuch heavy", true}, {"Nonesuch Sans", false},
        {"Black", false},         {installed, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family.toStdString());
        fw::Label label;
        label.SetTextFont(c.family);
        label.SetTextSize(40);
        // QFontInfo tells which font is really used after matching, while font() tells which one
        // was asked for. Comparing the two shows whether the label asked for the fallback by its
        // own name.
        const QFontInfo shown(label.Widget()->font());
        if (c.heavy) {
            // Bold is the least accepted, because the fallback family may have nothing heavier.
            EXPECT_GE(shown.weight(), int(QFont::Bold));
            EXPECT_EQ(label.Widget()->font().family(), shown.family()) << "the fallback family itself";
        } else {
            EXPECT_EQ(shown.weight(), int(QFont::Normal));
        }
    }
}

TEST(ControlKinds, ATextAreaLaysItsTextOutAtTheExactSizeAndZeroIsItsDefault)
{
    fw::TextArea area;
    auto *view = static_cast<QTextEdit *>(area.Widget());
    // Read before any size is set, as the value that a size of 0 has to bring back.
    const double standard = view->document()->defaultFont().pointSizeF();
    area.SetTextSize(11.5);
    EXPECT_EQ(area.TextSize(), 11.5f);
    // Read in points from the document's default font, which lays out the text, and not in pixels
    // from the widget's font as for the other kinds.
    EXPECT_EQ(view->document()->defaultFont().pointSizeF(), 11.5);
    area.SetTextSize(0);
    EXPECT_EQ(area.TextSize(), 0.0f);
    EXPECT_EQ(view->document()->defaultFont().pointSizeF(), standard);
}

TEST(ControlKinds, AControlOutsideAControlSetHasTheLowestIndex)
{
    fw::Label label;
    // The lowest int, written as a subtraction because 2147483648 does not fit an int and so
    // cannot be negated as one.
    EXPECT_EQ(label.Index(), -2147483647 - 1);
    EXPECT_EQ(label.Index(), fw::NoIndex);
}

TEST(ControlKinds, ALinesBoxGrowsToHoldItsEnds)
{
    fw::Line line;
    line.SetBounds(10, 20, 30, 5);
    // The ends are counted from the box's own corner: 100.5 plus half a pen of 0.5 gives the width
    // of 101, with Left not subtracted. The end at -7.6 lies above the box and changes neither Top
    // nor Height.
    line.SetX2(100.5);
    line.SetY2(-7.6);
    EXPECT_EQ(line.X2(), 100.5);
    EXPECT_EQ(line.Y2(), -7.6);
    EXPECT_EQ(line.Left(), 10);
    EXPECT_EQ(line.Top(), 20);
    EXPECT_EQ(line.Width(), 101) << "to the end and half the pen beyond it";
    EXPECT_EQ(line.Height(), 5);
}

TEST(ControlKinds, ASegmentedControlFitsItsSegments)
{
    fw::SegmentedControl segments;
    segments.SetBounds(0, 0, 300, 24);
    segments.AddItem("A", 40);
    segments.AddItem("Wide title");
    segments.SizeToFit();
    ASSERT_EQ(segments.Items().size(), 2u);
    EXPECT_EQ(segments.Items()[0].Width, 40);
    EXPECT_GT(segments.Items()[1].Width, 40) << "a width of 0 takes the title's";
    // The sum of the segments replaces the 300 set above, while the height of 24 is left as it
    // was.
    EXPECT_EQ(segments.Width(), segments.Items()[0].Width + segments.Items()[1].Width);
    EXPECT_EQ(segments.Height(), 24);

    segments.Items().clear();
    // With no segments the sum is 0, and the control shrinks to that instead of keeping its last
    // width.
    segments.SizeToFit();
    EXPECT_EQ(segments.Width(), 0);
}

TEST(ControlKinds, APagePanelAndATabPanelShowOnePageAtATime)
{
    fw::PagePanel pages;
    fw::TabPanel tabs;
    // The cast gives both entries of the list the same pointer type, without which the loop's type
    // could not be deduced.
    for (fw::PagePanel *panel : {&pages, static_cast<fw::PagePanel *>(&tabs)}) {
        // Without pages the value is -1. The first page added becomes the shown one, and adding
        // the second does not change that.
        EXPECT_EQ(panel->Value(), -1);
        panel->AppendPanel("One");
        panel->AppendPanel("Two");
        EXPECT_EQ(panel->PanelCount(), 2);
        EXPECT_EQ(panel->Value(), 0);
        panel->SetValue(1);
        panel->SetValue(5); // refused: the shown page stays
        EXPECT_EQ(panel->Value(), 1);
    }
    EXPECT_EQ(tabs.Caption(1), "Two");
}
