#include "scalewise/CaptureRules.h"
#include "scalewise/Scalewise.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"

// The window is first needed where its size or handle is read: without one, Init fails there,
// and what it stored before stays (a given design size and a new, empty store).
void Scalewise::Init(fw::Window *w, int64_t designWidth, int64_t designHeight)
{
    const auto window = [w]() -> fw::Window & {
        if (!w)
            throw fw::NilObjectException(QStringLiteral("Init without a window"));
        return *w;
    };
    // A design of no size means the window's own; huge sides must not overflow the test.
    int64_t designSum = 0;
    if (!__builtin_add_overflow(designWidth, designHeight, &designSum) && designSum == 0) {
        designWidth = window().Width();
        designHeight = window().Height();
    }
    orgSize = {designWidth, designHeight};
    orgDimensions = std::make_shared<DimensionStore>();
    DimensionStore &store = *orgDimensions;
    store.SetPicture(fw::Str(window().Handle()) + QStringLiteral("backdrop"), window().Backdrop());

    // Hidden and disabled controls too; a control of no kind (a timer) gets no entry. The count
    // is read again at every turn, so that controls added or removed meanwhile move the end.
    for (int i = 0; i < w->ControlCount(); ++i) {
        fw::Control *control = w->ControlAt(i);
        if (const CaptureRule *rule = CaptureRuleFor(*control))
            rule->record(store, *control, ControlKey(*control));
    }

    if (w->Width() != designWidth || w->Height() != designHeight)
        SizAll(w, false, false);
}
