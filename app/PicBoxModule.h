#pragma once
// Fitting a picture into a box with its aspect ratio kept.
#include "framework/pictures/Picture.h"

#include <QSize>
#include <cstdint>

namespace PicBoxModule {

// What a side that truncates to 0 does: fail (a logo too thin to show is left out), or keep one
// pixel (a long thin photo is still shown and written).
enum class ThinSides { Fail, KeepOnePixel };

// A new picture holding the source scaled to the largest size inside width x height: the scale
// is the smaller ratio in double precision, the sides are truncated, small pictures are
// enlarged. With the setting "MakePicturesWhiteTransparent" = "true" (any letter case) the
// result has no alpha channel and its white is transparent; otherwise it has an alpha channel
// and keeps the source's transparency.
// NilObjectException for a nil source; OutOfBoundsException for a box side below 1 or a result
// side outside 1..32767 (a side that truncates to 0 is one pixel with KeepOnePixel).
fw::PictureRef PicBoxResizeToFit(const fw::PictureRef &source, int width, int height, ThinSides thin = ThinSides::Fail);
// The same with the mode given, read before on the interface thread: for work on other threads.
fw::PictureRef PicBoxResizeToFit(const fw::PictureRef &source, int width, int height, ThinSides thin,
                                 bool whiteTransparent);

// The size PicBoxResizeToFit gives a picture of sourceWidth x sourceHeight, without making it.
// The box may be larger than a picture can be: the limit applies to the result.
// OutOfBoundsException for a box side below 1 or a result side outside 1..32767.
QSize FitSize(int sourceWidth, int sourceHeight, int64_t width, int64_t height, ThinSides thin = ThinSides::Fail);

// True when the setting "MakePicturesWhiteTransparent" holds "true" (any letter case).
bool WhiteTransparentMode();

// An empty picture of the kind PicBoxResizeToFit makes (white-transparent mode or alpha channel).
fw::PictureRef NewFitPicture(QSize size);
fw::PictureRef NewFitPicture(QSize size, bool whiteTransparent);

} // namespace PicBoxModule
