#include "framework/pictures/NearestColor.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <limits>

namespace fw {
namespace {
// Keeps those of the candidates that can be nearest to some colour of the cell that starts at
// lo and spans `span` more levels on each side: an entry nearest to some colour of the cell is
// at most `bound` (the least farthest-corner distance) from it, so an entry whose closest
// approach to the cell exceeds `bound` never wins there. Palette order is kept.
size_t CellCandidates(const uint32_t *candidates, size_t count, const int lo[3], int span, uint32_t *kept)
{
    std::array<int, 256> nearest{};
    int bound = std::numeric_limits<int>::max();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t e = candidates[i];
        const int c[3] = {int((e >> 16) & 0xFF), int((e >> 8) & 0xFF), int(e & 0xFF)};
        int near = 0, far = 0;
        for (int k = 0; k < 3; ++k) {
            const int gap = std::max({lo[k] - c[k], c[k] - (lo[k] + span), 0});
            const int reach = std::max(c[k] - lo[k], lo[k] + span - c[k]);
            near += gap * gap;
            far += reach * reach;
        }
        nearest[i] = near;
        bound = std::min(bound, far);
    }
    size_t found = 0;
    for (size_t i = 0; i < count; ++i)
        if (nearest[i] <= bound)
            kept[found++] = candidates[i];
    return found;
}
} // namespace

NearestColor::NearestColor(const std::vector<QRgb> &palette)
    : coarse_(size_t(1) << (3 * CoarseBits)), coarseBuilt_(size_t(1) << (3 * CoarseBits), 0),
      built_(size_t(1) << (3 * BlockBits), 0), answers_(new uint8_t[size_t(1) << 24])
{
    if (palette.empty() || palette.size() > 256)
        throw OutOfBoundsException(QStringLiteral("A palette of %1 colours").arg(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i)
        palette_.push_back(uint32_t(i) << 24 | (palette[i] & 0x00FFFFFFu));
}

const std::vector<uint32_t> &NearestColor::CoarseCandidates(int r, int g, int b)
{
    constexpr int shift = 8 - CoarseBits;
    const size_t cell = size_t(((r >> shift) << (2 * CoarseBits)) | ((g >> shift) << CoarseBits) | (b >> shift));
    if (!coarseBuilt_[cell]) {
        const int lo[3] = {(r >> shift) << shift, (g >> shift) << shift, (b >> shift) << shift};
        std::array<uint32_t, 256> kept;
        const size_t found = CellCandidates(palette_.data(), palette_.size(), lo, (1 << shift) - 1, kept.data());
        coarse_[cell].assign(kept.begin(), kept.begin() + std::ptrdiff_t(found));
        coarseBuilt_[cell] = 1;
    }
    return coarse_[cell];
}

void NearestColor::BuildBlock(int r, int g, int b, size_t block)
{
    constexpr int side = 1 << BlockShift;
    const std::vector<uint32_t> &coarse = CoarseCandidates(r, g, b);
    const int lo[3] = {(r >> BlockShift) << BlockShift, (g >> BlockShift) << BlockShift,
                       (b >> BlockShift) << BlockShift};
    std::array<uint32_t, 256> candidates;
    const size_t count = CellCandidates(coarse.data(), coarse.size(), lo, BlockMask, candidates.data());

    // Per colour of the block, the distance above the index in one key (distances stay below
    // 2^18): the smallest key is the nearest entry, and on a tie the lower index. Squares are
    // taken per side, so the inner loop is plain additions the compiler runs four at a time.
    std::array<uint32_t, side * side * side> keys;
    keys.fill(std::numeric_limits<uint32_t>::max());
    for (size_t i = 0; i < count; ++i) {
        const uint32_t e = candidates[i];
        const int c[3] = {int((e >> 16) & 0xFF), int((e >> 8) & 0xFF), int(e & 0xFF)};
        std::array<std::array<uint32_t, side>, 3> squares;
        for (int k = 0; k < 3; ++k)
            for (int d = 0; d < side; ++d) {
                const int diff = lo[k] + d - c[k];
                squares[size_t(k)][size_t(d)] = uint32_t(diff * diff);
            }
        const uint32_t index = e >> 24;
        uint32_t *key = keys.data();
        for (int dr = 0; dr < side; ++dr)
            for (int dg = 0; dg < side; ++dg) {
                const uint32_t base = squares[0][size_t(dr)] + squares[1][size_t(dg)];
                for (int db = 0; db < side; ++db, ++key)
                    *key = std::min(*key, (base + squares[2][size_t(db)]) << 8 | index);
            }
    }
    uint8_t *answer = &answers_[block << (3 * BlockShift)];
    for (size_t p = 0; p < keys.size(); ++p)
        answer[p] = uint8_t(keys[p] & 0xFF);
    built_[block] = 1;
}

} // namespace fw
