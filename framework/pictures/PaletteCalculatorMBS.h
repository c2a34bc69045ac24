#pragma once
// A 256-colour palette for a picture, and the picture mapped onto it with Floyd-Steinberg
// error diffusion. Pictures are laid onto white first: the palette has no transparency.
#include "framework/pictures/Picture.h"

#include <QByteArray>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace fw {

class PaletteCalculatorMBS {
public:
    static constexpr int PaletteSize = 256;

    // Computes the palette of the picture (its own colours when it has at most 256, else a
    // median cut) and returns how many colours it found.
    int CreatePicturePalette(const Picture &picture);

    // Entry 0..255 as 0x00RRGGBB; entries past the colours found are black.
    // OutOfBoundsException outside 0..255.
    uint32_t Col(int index) const;

    // One palette index a pixel, row by row: the nearest entry (smallest squared RGB
    // distance) after 7/16, 3/16, 5/16, 1/16 error diffusion. Computes the picture's palette
    // first when none was made.
    QByteArray TransformBetterDithering(const Picture &picture);

private:
    std::vector<QRgb> colors_;
};

} // namespace fw
