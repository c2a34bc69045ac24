#pragma once
// The place and size an overlay box keeps in the settings: four entries named after the box,
// a tab and "Left", "Top", "Width" or "Height", each holding a decimal integer.
#include "framework/controls/Control.h"

#include <QString>

namespace StoredGeometry {

// Sides a box may take from the settings: anything outside keeps the box's current side.
struct SideLimits {
    int MinWidth = 1;
    int MinHeight = 1;
};

// Sets Left, Top, Width and Height, in this order, from the entries that exist. A value is read
// as a number and truncated toward zero; a place is kept within +-32767, and a side outside its
// limits (a stored 0, or "abc", which reads as 0) is not used, so the box stays where it can be
// seen and grabbed.
void Restore(fw::RectControl &box, const QString &name, SideLimits limits);

// Stores Left, Top, Width and Height, in this order, as decimal text.
void Store(const fw::RectControl &box, const QString &name);

} // namespace StoredGeometry
