// An HTML viewer moves and resizes like any control, then its page is zoomed by the window's
// width plus height against the design's, so that text and pictures grow with the window
// instead of only reflowing. The zoom is worked out afresh every pass: it never compounds.
#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleRules.h"

#include "framework/web/HTMLViewer.h"

void rules::HTMLViewer(const RescaleTurn &turn)
{
    turn.SetGeometry(turn.Record());
    if (turn.noContentResize)
        return;
    const int64_t percent = rescale::ZoomPercent(turn.DesignSum(), turn.CurrentSum());
    turn.As<fw::HTMLViewer>().ExecuteJavaScript(rescale::ZoomScript(percent));
}
