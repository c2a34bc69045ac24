#pragma once
// A picture as a GIF document: its 256-colour palette, the dithered index data in one interlaced
// image, and the palette set on the logical screen and on the image.
#include "framework/pictures/GifMBS.h"
#include "framework/pictures/Picture.h"

namespace fw {

GIFMBS GifDocumentFor(const Picture &picture);

} // namespace fw
