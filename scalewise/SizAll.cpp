#include "scalewise/Scalewise.h"

// The rescaling pass is not built yet: these change nothing.
void Scalewise::SizAll(fw::Window *w, bool noContentResize, bool keepRatio)
{
    sizWin = w ? w->weak_from_this() : std::weak_ptr<fw::Window>();
    sizNoContentResize = noContentResize;
    sizKeepRatio = keepRatio;
    SizAllForGood(w, noContentResize, keepRatio);
}

void Scalewise::SizAllForGood(fw::Window *, bool, bool) {}
