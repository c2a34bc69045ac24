// Kinds whose content is text in one size: the place and size, then the text size that follows
// the window's width plus height (never the scale ratio, so a window that only grows wider still
// enlarges the text). Tab panels are capped at 18, popup menus (combo boxes too) at 16. Every
// pass starts again from the recorded size, so resizes do not pile up rounding.
#include "scalewise/RescaleRules.h"

#include "framework/controls/CheckBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/Text.h"

#include <algorithm>
#include <limits>

namespace {

// Returns the scaled size, before the cap.
template <class Kind> double WithTextSize(const RescaleTurn &turn, double cap)
{
    const Scalewise::orgLTWH record = turn.Record();
    turn.SetGeometry(record);
    const double size = turn.ScaledTextSize(record);
    if (!turn.noContentResize)
        turn.As<Kind>().SetTextSize(float(std::min(cap, size)));
    return size;
}

constexpr double NoCap = std::numeric_limits<double>::infinity();

} // namespace

void rules::GroupBox(const RescaleTurn &turn) { WithTextSize<fw::GroupBox>(turn, NoCap); }
void rules::Label(const RescaleTurn &turn) { WithTextSize<fw::Label>(turn, NoCap); }
void rules::CheckBox(const RescaleTurn &turn) { WithTextSize<fw::CheckBox>(turn, NoCap); }
void rules::RadioButton(const RescaleTurn &turn) { WithTextSize<fw::RadioButton>(turn, NoCap); }
void rules::TextField(const RescaleTurn &turn) { WithTextSize<fw::TextField>(turn, NoCap); }
void rules::PopupMenu(const RescaleTurn &turn) { WithTextSize<fw::PopupMenu>(turn, 16.0); }

// A tab panel's size is in pixels, and it repaints at once.
void rules::TabPanel(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    turn.SetGeometry(record);
    const double size = turn.ScaledTextSize(record);
    if (turn.noContentResize)
        return;
    turn.As<fw::TabPanel>().TextUnit = fw::FontUnit::Pixel;
    turn.As<fw::TabPanel>().SetTextSize(float(std::min(18.0, size)));
    turn.As<fw::TabPanel>().Refresh();
}

// A list box's rows are twice the scaled size high, also when its text size is left alone.
void rules::ListBox(const RescaleTurn &turn)
{
    const double size = WithTextSize<fw::ListBox>(turn, NoCap);
    turn.As<fw::ListBox>().SetDefaultRowHeight(fw::ToInt(2.0 * size));
}
