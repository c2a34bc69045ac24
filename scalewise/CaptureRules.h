#pragma once
// The recording pass's kinds, in the order it tries them: a control is recorded by the rule of
// the first kind it is (its own class or one it derives from), so the order decides for kinds
// derived from other tested kinds (a tab panel is a page panel, a combo box a popup menu, a
// container's holder a canvas). The rescaling pass has its own table, in its own order.
#include "scalewise/Scalewise.h"

#include <span>

struct CaptureRule {
    const char *kind;
    bool (*passes)(const fw::Control &control);
    // Writes the control's record entry under key, then the kind's further entry if it has one.
    void (*record)(DimensionStore &store, fw::Control &control, const QString &key);
};

std::span<const CaptureRule> CaptureRules();
// The rule that records the control; nil when it passes none (a timer).
const CaptureRule *CaptureRuleFor(const fw::Control &control);
