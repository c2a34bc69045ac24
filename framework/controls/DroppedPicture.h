#pragma once
// The picture data of a drag (not a file), decoded.
#include "framework/controls/Control.h"
#include "framework/pictures/Picture.h"

namespace fw {

// The drag's picture; nil when it holds none or its data is no picture Qt can read.
// OutOfBoundsException when the picture is larger than a picture may be.
PictureRef DroppedPicture(const DragItem &item);

} // namespace fw
