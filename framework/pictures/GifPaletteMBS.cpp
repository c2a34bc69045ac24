/*
 * Sizes the colour table and checks each access to its entries. Growing it may move the entries,
 * so references from Red, Green or Blue must not be kept across SetCount.
 */
#include "framework/core/Exceptions.h"
#include "framework/pictures/GifMBS.h"

namespace fw {

void GifPaletteMBS::SetCount(int count)
{
    if (count < 0 || count > MaxCount)
        throw OutOfBoundsException(QStringLiteral("A GIF colour table holds 0 to 256 entries, not %1").arg(count));
    entries_.resize(size_t(count), {0, 0, 0});
}

std::array<uint8_t, 3> &GifPaletteMBS::Entry(int index)
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("GIF colour table entry %1 of %2").arg(index).arg(Count()));
    return entries_[size_t(index)];
}

const std::array<uint8_t, 3> &GifPaletteMBS::Entry(int index) const
{
    // The shared lookup changes nothing, and its result leaves as const.
    return const_cast<GifPaletteMBS *>(this)->Entry(index);
}

} // namespace fw
