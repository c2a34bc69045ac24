#pragma once
// Choosing a palette of at most N colours for a picture.
#include "framework/pictures/FlatRows.h"

#include <QRgb>
#include <optional>
#include <vector>

namespace fw::PaletteQuantizer {

// The picture's own colours, sorted, when it has no more than maxColors of them.
std::optional<std::vector<QRgb>> DistinctColors(const FlatRows &rows, int maxColors);

// Median cut over a 5-bit-a-channel histogram: the box with the largest squared error is split
// where the split removes most of it (variance-minimising cut); each entry is its box's mean.
std::vector<QRgb> MedianCut(const FlatRows &rows, int maxColors);

// DistinctColors when they fit, else MedianCut.
std::vector<QRgb> Palette(const FlatRows &rows, int maxColors);

} // namespace fw::PaletteQuantizer
