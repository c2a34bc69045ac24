#pragma once
// Fitting a picture into a box with its aspect ratio kept.
#include "framework/pictures/Picture.h"

#include <QSize>

namespace PicBoxModule {

// A new picture holding the source scaled to the largest size inside width x height: the scale
// is the smaller ratio in double precision, the sides are truncated, small pictures are
// enlarged. With the setting "MakePicturesWhiteTransparent" = "true" (any letter case) the
// result has no alpha channel and its white is transparent; otherwise it has an alpha channel
// and keeps the source's transparency.
// NilObjectException for a nil source; OutOfBoundsException when a side falls outside 1..32767.
fw::PictureRef PicBoxResizeToFit(const fw::PictureRef &source, int width, int height);

// The size PicBoxResizeToFit gives a picture of sourceWidth x sourceHeight, without making it.
// OutOfBoundsException when a side falls outside 1..32767.
QSize FitSize(int sourceWidth, int sourceHeight, int width, int height);

// True when the setting "MakePicturesWhiteTransparent" holds "true" (any letter case).
bool WhiteTransparentMode();

// An empty picture of the kind PicBoxResizeToFit makes (white-transparent mode or alpha channel).
fw::PictureRef NewFitPicture(QSize size);

} // namespace PicBoxModule
