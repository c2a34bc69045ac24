#pragma once
// Floyd-Steinberg error diffusion onto a palette: each pixel, with the error carried to it,
// becomes the nearest palette entry (smallest squared RGB distance); its error goes 7/16 to
// the right, 3/16 below left, 5/16 below and 1/16 below right.
#include "framework/pictures/FlatRows.h"

#include <QByteArray>
#include <QRgb>
#include <vector>

namespace fw {

// One palette index a pixel, row by row. The palette holds 1 to 256 entries.
QByteArray FloydSteinberg(const FlatRows &rows, const std::vector<QRgb> &palette);

} // namespace fw
