/*
 * Holds the ordered table that decides which rule rescales a control. Each row joins a kind's name
 * and class test to a rule function, and the lookup walks the rows from the top until a test
 * passes. Because the tests also accept derived classes, a derived kind's own row takes effect
 * only above the row of its base. The RectControl row accepts anything with a place, so it has to
 * stay last: a row added below it for such a control would never be reached.
 */
#include "scalewise/RescaleRules.h"
#include "scalewise/KindTests.h"

#include "framework/controls/Arrows.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ContainerControl.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Indicators.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/MoviePlayer.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/SegmentedControl.h"
#include "framework/controls/Shapes.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/TextField.h"
#include "framework/web/HTMLViewer.h"

namespace {

// Expands to the first two fields of a row, the kind's name as text and its Is test, so the two
// cannot drift apart: KIND(Line) gives "Line" and Is<fw::Line>. The comma between them is part of
// the macro, which is why a row adds just its rule.
#define KIND(Kind) #Kind, Is < fw::Kind>

// clang-format off
const RescaleRule Rules[] = {
    {KIND(Rectangle),             rules::Geometry},
    {KIND(TabPanel),              rules::TabPanel},
    {KIND(PushButton),            rules::PushButton},
    {KIND(RoundRectangle),        rules::Geometry},
    {KIND(MoviePlayer),           rules::Geometry},
    {KIND(Oval),                  rules::Geometry},
    {KIND(ProgressBar),           rules::Geometry},
    {KIND(ImageWell),             rules::ImageWell},
    {KIND(Placard),               rules::Geometry},
    {KIND(Line),                  rules::Line},
    {KIND(Slider),                rules::Geometry},
    {KIND(ScrollBar),             rules::Geometry},
    {KIND(DisclosureTriangle),    rules::PlaceOnly},
    {KIND(PopupArrow),            rules::PlaceOnly},
    {KIND(UpDownArrows),          rules::PlaceOnly},
    {KIND(Separator),             rules::Separator},
    {KIND(ProgressWheel),         rules::ProgressWheel},
    {KIND(HTMLViewer),            rules::HTMLViewer},
    {KIND(GroupBox),              rules::GroupBox},
    {KIND(PagePanel),             rules::Geometry},
    {KIND(Canvas),                rules::Canvas},
    {KIND(SegmentedControl),      rules::SegmentedControl},
    {KIND(BevelButton),           rules::BevelButton},
    {KIND(Label),                 rules::Label},
    {KIND(CheckBox),              rules::CheckBox},
    {KIND(RadioButton),           rules::RadioButton},
    {KIND(TextField),             rules::TextField},
    {KIND(PopupMenu),             rules::PopupMenu},
    {KIND(ListBox),               rules::ListBox},
    {KIND(EmbeddedWindowControl), rules::Geometry}, // never reached: a canvas, taken above
    {KIND(TextArea),              rules::TextArea},
    {KIND(RectControl),           rules::Geometry}, // any other control with a place
};
// clang-format on

#undef KIND

} // namespace

// The span views the static table without copying it, so it stays valid after the call.
std::span<const RescaleRule> RescaleRules() { return Rules; }

// The row type is spelled out because the compiler cannot deduce it through the conversion from
// array to span. The result points into the static table: the caller must not delete it, and must
// test for nil before calling its rule.
const RescaleRule *RescaleRuleFor(const fw::Control &control) { return FirstPassed<RescaleRule>(Rules, control); }
