// An HTML viewer moves and resizes like any control, then its page is zoomed by the window's
// width plus height against the design's, so that text and pictures grow with the window
// instead of only reflowing. The zoom is worked out afresh every pass: it never compounds.
#include "scalewise/NameLists.h"
#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleRules.h"

#include "framework/core/Exceptions.h"
#include "framework/web/HTMLViewer.h"

namespace {
void Zoom(fw::HTMLViewer &viewer, int64_t designSum, int64_t currentSum)
{
    viewer.ExecuteJavaScript(rescale::ZoomScript(rescale::ZoomPercent(designSum, currentSum)));
}
} // namespace

void rules::HTMLViewer(const RescaleTurn &turn)
{
    turn.SetGeometry(turn.Record());
    if (turn.noContentResize)
        return;
    Zoom(turn.As<fw::HTMLViewer>(), turn.DesignSum(), turn.CurrentSum());
}

void Scalewise::ZoomPages(fw::Window *w)
{
    const std::shared_ptr<const DimensionStore> store = orgDimensions;
    if (!store)
        return;
    if (!w)
        throw fw::NilObjectException(QStringLiteral("A page zoom without a window"));
    const int64_t designSum = rescale::Sum(orgSize.Width, orgSize.Height);
    for (int i = 0; i < w->ControlCount(); ++i) {
        auto *viewer = dynamic_cast<fw::HTMLViewer *>(w->ControlAt(i));
        if (!viewer || namelist::Ignores(Ignore, viewer->Name()) || !store->HasKey(ControlKey(*viewer)))
            continue;
        if (sizNoContentResize || (!NoContentResizes.isEmpty() && namelist::Names(NoContentResizes, viewer->Name())))
            continue;
        Zoom(*viewer, designSum, rescale::Sum(w->Width(), w->Height()));
    }
}
