#pragma once
// Fitting a picture into a box with its aspect ratio kept.
#include "framework/Picture.h"

namespace PicBoxModule {

// A new picture holding the source scaled to the largest size inside width x height: the scale
// is the smaller ratio in double precision, the sides are truncated, small pictures are
// enlarged. With the setting "MakePicturesWhiteTransparent" = "true" (any letter case) the
// result has no alpha channel and its white is transparent; otherwise it has an alpha channel
// and keeps the source's transparency.
// NilObjectException for a nil source; OutOfBoundsException when a side falls outside 1..32767.
fw::PictureRef PicBoxResizeToFit(const fw::PictureRef &source, int width, int height);

} // namespace PicBoxModule
