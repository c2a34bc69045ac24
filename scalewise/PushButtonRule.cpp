// Push buttons: a default button of the plain push style takes its height from a fixed table
// (and moves up 4 pixels while it is low), is a fifth wider, and buttons of the styles without a
// fixed height (gradient, textured, bevel) scale their height; all others keep their height.
// With the keep-ratio flag every push button scales by the ratio and keeps its Top. Every value
// comes from the record and the window's size, so the shift never piles up.
#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleRules.h"

#include "framework/controls/PushButton.h"

namespace {

bool ScalesItsHeight(fw::PushButton::ButtonFrameStyle style)
{
    using Style = fw::PushButton::ButtonFrameStyle;
    return style == Style::Gradient || style == Style::Textured || style == Style::Bevel;
}

} // namespace

void rules::PushButton(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    if (!turn.keepRatio) {
        turn.SetTop(turn.ScaledTop(record));
        turn.SetWidth(turn.ScaledWidth(record));
        const auto &button = turn.As<fw::PushButton>();
        if (button.Default() && button.ButtonStyle() == fw::PushButton::ButtonFrameStyle::Push) {
            const rescale::ButtonHeight table = rescale::DefaultButtonHeight(turn.ScaledHeight(record));
            turn.SetHeight(table.height);
            turn.SetWidth(rescale::Proportional(turn.CurrentWidth(), record.Width, turn.design.Width, 1.2));
            turn.SetTop(int64_t(turn.As<fw::PushButton>().Top()) - table.shift);
        } else if (ScalesItsHeight(turn.As<fw::PushButton>().ButtonStyle())) {
            turn.SetHeight(turn.ScaledHeight(record));
        }
    } else {
        // Top stays where it is.
        turn.SetWidth(turn.ScaledWidth(record));
        turn.SetHeight(turn.ScaledHeight(record));
    }
    turn.SetLeft(turn.ScaledLeft(record));
    const double size = turn.ScaledTextSize(record);
    if (!turn.noContentResize)
        turn.As<fw::PushButton>().SetTextSize(float(size));
}
