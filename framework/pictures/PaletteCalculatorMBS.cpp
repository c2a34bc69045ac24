/*
 * Holds one palette between calls: CreatePicturePalette replaces it, Col reads it and
 * TransformBetterDithering maps a picture onto it.
 */
#include "framework/pictures/PaletteCalculatorMBS.h"

#include "framework/core/Exceptions.h"
#include "framework/pictures/FlatRows.h"
#include "framework/pictures/FloydSteinberg.h"
#include "framework/pictures/PaletteQuantizer.h"

namespace fw {

int PaletteCalculatorMBS::CreatePicturePalette(const Picture &picture)
{
    colors_ = PaletteQuantizer::Palette(FlatRows(picture.Image()), PaletteSize);
    return int(colors_.size());
}

uint32_t PaletteCalculatorMBS::Col(int index) const
{
    if (index < 0 || index >= PaletteSize)
        throw OutOfBoundsException(QStringLiteral("Palette entry %1").arg(index));
    return size_t(index) < colors_.size() ? colors_[size_t(index)] & 0x00FFFFFFu : 0;
}

QByteArray PaletteCalculatorMBS::TransformBetterDithering(const Picture &picture)
{
    const FlatRows rows(picture.Image());
    // A palette made earlier, even from another picture, is kept, so several pictures can be
    // mapped onto the same colours.
    if (colors_.empty())
        colors_ = PaletteQuantizer::Palette(rows, PaletteSize);
    return FloydSteinberg(rows, colors_);
}

} // namespace fw
