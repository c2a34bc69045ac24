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
    using rescale::Proportional;
    const Scalewise::orgLTWH record = turn.Record();
    if (!turn.keepRatio) {
        turn.SetTop(Proportional(turn.CurrentHeight(), record.Top, turn.design.Height));
        turn.SetWidth(Proportional(turn.CurrentWidth(), record.Width, turn.design.Width));
        const auto &button = turn.As<fw::PushButton>();
        if (button.Default() && button.ButtonStyle() == fw::PushButton::ButtonFrameStyle::Push) {
            const int64_t h = Proportional(turn.CurrentHeight(), record.Height, turn.design.Height);
            const rescale::ButtonHeight table = rescale::DefaultButtonHeight(h);
            turn.SetHeight(table.height);
            turn.SetWidth(Proportional(turn.CurrentWidth(), record.Width, turn.design.Width, 1.2));
            turn.SetTop(int64_t(turn.As<fw::PushButton>().Top()) - table.shift);
        } else if (ScalesItsHeight(turn.As<fw::PushButton>().ButtonStyle())) {
            turn.SetHeight(Proportional(turn.CurrentHeight(), record.Height, turn.design.Height));
        }
    } else {
        turn.SetWidth(rescale::ByRatio(record.Width, turn.ratio));
        turn.SetHeight(rescale::ByRatio(record.Height, turn.ratio));
    }
    turn.SetLeft(turn.ScaledLeft(record));
    const double size = turn.ScaledTextSize(record);
    if (!turn.noContentResize)
        turn.As<fw::PushButton>().SetTextSize(float(size));
}
