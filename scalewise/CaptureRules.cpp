/*
 * Finds the rule that records a control and writes the control's layout into the DimensionStore.
 * Scalewise::Init gets a rule from CaptureRuleFor and calls its record function with the control's
 * key. That function casts the control to its kind, builds a record of place and size, and passes
 * it to Store; some kinds then write a second entry under a longer key. Rescaling rules such as
 * rules::Line work from these records, so both sides must agree on what each field means.
 */
#include "scalewise/CaptureRules.h"
#include "scalewise/KindTests.h"

#include "framework/controls/Arrows.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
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
#include "framework/core/Text.h"
#include "framework/web/HTMLViewer.h"

namespace {

using Record = Scalewise::orgLTWH;

void Store(DimensionStore &store, const QString &key, const Record &record)
{
    // The type name goes in beside the bytes because DimensionStore::StructureImage refuses an
    // image asked for under another name.
    store.SetStructure(key, {Record::TypeName(), record.Image()});
}

// The common step: a fresh record of the control's place and size.
Record Geometry(const fw::RectControl &control)
{
    Record record;
    record.Width = control.Width();
    record.Height = control.Height();
    record.Left = control.Left();
    record.Top = control.Top();
    return record;
}

template <class Kind> void GeometryOnly(DimensionStore &store, fw::Control &control, const QString &key)
{
    // The reference cast throws std::bad_cast for a control that is not a Kind, so a table row may
    // pair this function only with a test that passes Kind or classes derived from it.
    Store(store, key, Geometry(dynamic_cast<Kind &>(control)));
}

// The kinds that show text add their own size, exactly as it is (0 for the default size).
template <class Kind> void WithTextSize(DimensionStore &store, fw::Control &control, const QString &key)
{
    auto &typed = dynamic_cast<Kind &>(control);
    Record record = Geometry(typed);
    record.TextSize = typed.TextSize();
    Store(store, key, record);
}

// A line's record holds its end point where the others hold their size, truncated toward zero.
void LineRule(DimensionStore &store, fw::Control &control, const QString &key)
{
    auto &line = dynamic_cast<fw::Line &>(control);
    Record record;
    // An end point at (110.7, 20.2) gives Width 110 and Height 20, wherever the line starts.
    // rules::Line scales the two as points, so a true width or height here would misplace the end.
    record.Width = fw::ToInt64(line.X2());
    record.Height = fw::ToInt64(line.Y2());
    record.Left = line.Left();
    record.Top = line.Top();
    Store(store, key, record);
}

// The picture kinds also keep the picture object itself (nil included) under key + "backdrop".
void ImageWellRule(DimensionStore &store, fw::Control &control, const QString &key)
{
    auto &well = dynamic_cast<fw::ImageWell &>(control);
    Store(store, key, Geometry(well));
    store.SetPicture(key + QStringLiteral("backdrop"), well.Image());
}

void CanvasRule(DimensionStore &store, fw::Control &control, const QString &key)
{
    auto &canvas = dynamic_cast<fw::Canvas &>(control);
    Store(store, key, Geometry(canvas));
    // A canvas without a backdrop still gets this entry, holding a null picture, so a later lookup
    // finds the key instead of throwing KeyNotFoundException.
    store.SetPicture(key + QStringLiteral("backdrop"), canvas.Backdrop());
}

void BevelButtonRule(DimensionStore &store, fw::Control &control, const QString &key)
{
    WithTextSize<fw::BevelButton>(store, control, key);
    // The record already stands under the bare key; the suffix keeps the icon from replacing it.
    store.SetPicture(key + QStringLiteral("backdrop"), dynamic_cast<fw::BevelButton &>(control).Icon());
}

// The segments' widths, in segment order, under key + "Segments".
void SegmentedControlRule(DimensionStore &store, fw::Control &control, const QString &key)
{
    auto &segmented = dynamic_cast<fw::SegmentedControl &>(control);
    Store(store, key, Geometry(segmented));
    std::vector<int64_t> widths;
    // Segments 40, 60 and 50 wide give the list 40, 60, 50; position alone ties a width to its
    // segment. A control without segments gets an empty list.
    for (const fw::SegmentedControlItem &item : segmented.Items())
        widths.push_back(item.Width);
    store.SetIntegers(key + QStringLiteral("Segments"), std::move(widths));
}

// Fills a row's first two fields, the name and the test, from one word so that they cannot differ.
// The third is written by hand and may name a base class, as the ComboBox row does with PopupMenu.
#define KIND(Kind) #Kind, Is < fw::Kind>

// clang-format off
const CaptureRule Rules[] = {
    {KIND(Rectangle),             GeometryOnly<fw::Rectangle>},
    {KIND(TabPanel),              WithTextSize<fw::TabPanel>},
    {KIND(RoundRectangle),        GeometryOnly<fw::RoundRectangle>},
    {KIND(Oval),                  GeometryOnly<fw::Oval>},
    {KIND(Placard),               GeometryOnly<fw::Placard>},
    {KIND(Line),                  LineRule},
    {KIND(Slider),                GeometryOnly<fw::Slider>},
    {KIND(ScrollBar),             GeometryOnly<fw::ScrollBar>},
    {KIND(DisclosureTriangle),    GeometryOnly<fw::DisclosureTriangle>},
    {KIND(PopupArrow),            GeometryOnly<fw::PopupArrow>},
    {KIND(UpDownArrows),          GeometryOnly<fw::UpDownArrows>},
    {KIND(Separator),             GeometryOnly<fw::Separator>},
    {KIND(ProgressWheel),         GeometryOnly<fw::ProgressWheel>},
    {KIND(ProgressBar),           GeometryOnly<fw::ProgressBar>},
    {KIND(ImageWell),             ImageWellRule},
    {KIND(HTMLViewer),            GeometryOnly<fw::HTMLViewer>},
    {KIND(GroupBox),              WithTextSize<fw::GroupBox>},
    {KIND(PagePanel),             GeometryOnly<fw::PagePanel>},
    {KIND(Canvas),                CanvasRule},
    {KIND(PushButton),            WithTextSize<fw::PushButton>},
    {KIND(SegmentedControl),      SegmentedControlRule},
    {KIND(BevelButton),           BevelButtonRule},
    {KIND(Label),                 WithTextSize<fw::Label>},
    {KIND(CheckBox),              WithTextSize<fw::CheckBox>},
    {KIND(RadioButton),           WithTextSize<fw::RadioButton>},
    {KIND(MoviePlayer),           GeometryOnly<fw::MoviePlayer>},
    {KIND(TextField),             WithTextSize<fw::TextField>},
    {KIND(ComboBox),              WithTextSize<fw::PopupMenu>},
    {KIND(PopupMenu),             WithTextSize<fw::PopupMenu>},
    {KIND(ListBox),               WithTextSize<fw::ListBox>},
    {KIND(TextArea),              WithTextSize<fw::TextArea>},
    {KIND(EmbeddedWindowControl), GeometryOnly<fw::EmbeddedWindowControl>},
    {KIND(RectControl),           GeometryOnly<fw::RectControl>}, // any other control with a place
};
// clang-format on

#undef KIND

} // namespace

// With PagePanel above TabPanel, a tab panel would be recorded by GeometryOnly and lose its text
// size. A new kind with a place needs its row above RectControl, which would otherwise take it
// first.
std::span<const CaptureRule> CaptureRules() { return Rules; }

// The result points into the static table, so the caller must not free it; Init skips the control
// when it is null.
const CaptureRule *CaptureRuleFor(const fw::Control &control) { return FirstPassed<CaptureRule>(Rules, control); }
