// The rescaling pass: brings every control that Init recorded to the window's current size, in
// proportion to its design size, by the rule of its kind (RescaleRules), then the window's own
// backdrop. It catches nothing: a failure ends the pass where it is (what was rescaled stays)
// and goes on to the caller, and from a resize handler to the application's recovery.
#include "scalewise/NameLists.h"
#include "scalewise/PictureRescale.h"
#include "scalewise/RescaleMath.h"
#include "scalewise/RescaleRules.h"
#include "scalewise/Scalewise.h"

#include "framework/core/Exceptions.h"

void Scalewise::SizAll(fw::Window *w, bool noContentResize, bool keepRatio)
{
    sizWin = w ? w->weak_from_this() : std::weak_ptr<fw::Window>();
    sizNoContentResize = noContentResize;
    sizKeepRatio = keepRatio;
    SizAllForGood(w, noContentResize, keepRatio);
}

void Scalewise::SizAllForGood(fw::Window *w, bool noContentResize, bool keepRatio)
{
    // The size at the end of the last pass is the styled-text rule's previous size; the first
    // pass takes the size it starts at.
    if (w && oldwidth == 0)
        oldwidth = w->Width();
    if (w && oldheight == 0)
        oldheight = w->Height();
    // Held for the whole pass, so that an Init run by a handler meanwhile cannot pull it away.
    const std::shared_ptr<const DimensionStore> store = orgDimensions;
    if (!store)
        return;
    if (!w)
        throw fw::NilObjectException(QStringLiteral("A rescaling pass without a window"));

    const float ratio = rescale::ScaleRatio(w->Width(), w->Height(), orgSize.Width, orgSize.Height);
    // The count is read again at every turn: controls added or removed meanwhile move the end.
    for (int i = 0; i < w->ControlCount(); ++i) {
        const fw::Control &control = *w->ControlAt(i);
        const QString name = control.Name();
        const bool keep = keepRatio || (!KeepRatios.isEmpty() && namelist::Names(KeepRatios, name));
        const bool noContent =
            noContentResize || (!NoContentResizes.isEmpty() && namelist::Names(NoContentResizes, name));
        if (namelist::Ignores(Ignore, name))
            continue;
        // A control added after Init has no record: it stays where it is.
        if (!store->HasKey(ControlKey(control)))
            continue;
        if (const RescaleRule *rule = RescaleRuleFor(control))
            rule->rescale(RescaleTurn{*w, i, *store, orgSize, ratio, keep, noContent, rescale::Sum(oldwidth, oldheight),
                                      TrueWindow()});
    }

    rescale::RescaleWindowBackdrop(*w, *store, orgSize, StretchWindowBackdrop, noContentResize);
    oldwidth = w->Width();
    oldheight = w->Height();
}
