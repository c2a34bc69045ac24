#include "scalewise/CaptureRules.h"
#include "scalewise/Scalewise.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"

void Scalewise::Init(fw::Window *w, int64_t designWidth, int64_t designHeight)
{
    if (!w)
        throw fw::NilObjectException(QStringLiteral("Init without a window"));
    if (designWidth + designHeight == 0) {
        designWidth = w->Width();
        designHeight = w->Height();
    }
    orgSize = {designWidth, designHeight};
    orgDimensions = std::make_shared<DimensionStore>();
    DimensionStore &store = *orgDimensions;
    store.SetPicture(fw::Str(w->Handle()) + QStringLiteral("backdrop"), w->Backdrop());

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
