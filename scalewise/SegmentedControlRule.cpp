// Segmented controls: every segment gets a width scaled from the one it had when Init recorded
// the window (by the window's width, or by the ratio under the keep-ratio flag, as the control's
// own width), and the control then fits itself to its segments. Segment widths are not content:
// they follow the window whatever the no-content-resize flag says.
#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleRules.h"

#include "framework/controls/SegmentedControl.h"
#include "framework/core/Exceptions.h"

void rules::SegmentedControl(const RescaleTurn &turn)
{
    const Scalewise::orgLTWH record = turn.Record();
    const std::vector<int64_t> recorded = turn.store.Integers(turn.Key() + QStringLiteral("Segments"));

    turn.SetWidth(turn.ScaledWidth(record));
    // The control's segments as they are now, each needing its recorded width.
    for (size_t j = 0; j < turn.As<fw::SegmentedControl>().Items().size(); ++j) {
        if (j >= recorded.size())
            throw fw::OutOfBoundsException(QStringLiteral("Segment %1 of %2 was not recorded").arg(j).arg(turn.Key()));
        const int64_t width = turn.keepRatio
                                  ? rescale::ByRatio(recorded[j], turn.ratio)
                                  : rescale::Proportional(turn.CurrentWidth(), recorded[j], turn.design.Width);
        turn.As<fw::SegmentedControl>().Items()[j].Width = rescale::Pixels(width);
    }
    turn.As<fw::SegmentedControl>().SizeToFit();
    turn.SetHeight(turn.ScaledHeight(record));
    turn.As<fw::SegmentedControl>().SizeToFit();
    turn.SetLeft(turn.ScaledLeft(record));
    turn.SetTop(turn.ScaledTop(record));
}
