#pragma once
// The logo as the preview and the batch draw it: with white made transparent when asked, and
// every fully opaque pixel made transparent to the degree of the logo transparency. Pixels the
// logo itself makes partly or fully transparent keep their own transparency.
#include "framework/pictures/Picture.h"

#include <cstdint>

namespace LogoRendering {

// whiteTransparent: 1 makes pure white pixels transparent; transparency: 0 (opaque) to 255
// (invisible), clamped to that range. The logo is not changed; the result has an alpha channel.
fw::PictureRef Render(const fw::Picture &logo, int64_t whiteTransparent, int64_t transparency);

} // namespace LogoRendering
