#pragma once
// Pictures the rescaling pass makes: always drawn anew from the picture Init recorded, never
// from the one shown now, so scaling losses never build up and a window grown back to its
// design size shows its recorded pictures at their recorded sizes again.
#include "scalewise/DimensionStore.h"
#include "scalewise/Scalewise.h"

#include "framework/pictures/Picture.h"

class RescaleTurn;

namespace rescale {

// The recorded picture drawn smoothly into a new picture of width x height; nil when no picture
// can be made at that size (a side below 1 or beyond the picture limits, or more memory than the
// pass ever takes for one picture): such a picture is skipped, the old one stays.
fw::PictureRef ScaledPicture(const fw::Picture &recorded, int64_t width, int64_t height);

// A control's recorded picture (key + "backdrop") redrawn at the scale ratio; nil when the
// recorded one is nil, content is not to be resized, the layout control's own window is 150
// pixels wide or less, or no picture can be made at that size.
fw::PictureRef RescaledRecordedPicture(const RescaleTurn &turn);

// The window's own backdrop, after the controls: scaled by the window backdrop ratio, or
// stretched to the window, from the backdrop recorded under the window's handle.
void RescaleWindowBackdrop(fw::Window &window, const DimensionStore &store, CoreSize design, bool stretch,
                           bool noContentResize);

} // namespace rescale
