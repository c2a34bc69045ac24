#pragma once
// The palette entry nearest to a colour (smallest squared RGB distance, the lowest index on a
// tie), without scanning the palette per pixel: the answer for every colour of a 4x4x4 block
// of the colour cube is worked out the first time a colour of that block is asked, so later
// lookups are a table read. Working out a block only weighs the entries that can be nearest
// somewhere inside it, drawn from the candidates of its 8x8x8 coarse cell, which are drawn
// from the whole palette.
#include <QRgb>
#include <cstdint>
#include <memory>
#include <vector>

namespace fw {

class NearestColor {
public:
    // 1 to 256 entries.
    explicit NearestColor(const std::vector<QRgb> &palette);

    // Components 0..255.
    int Index(int r, int g, int b)
    {
        const size_t block = BlockIndex(r, g, b);
        if (!built_[block])
            BuildBlock(r, g, b, block);
        return answers_[block << (3 * BlockShift) | size_t(((r & BlockMask) << (2 * BlockShift)) |
                                                           ((g & BlockMask) << BlockShift) | (b & BlockMask))];
    }

private:
    static constexpr int BlockBits = 6; // 64 blocks a side, 4 levels each
    static constexpr int BlockShift = 8 - BlockBits;
    static constexpr int BlockMask = (1 << BlockShift) - 1;
    static constexpr int CoarseBits = 5; // 32 coarse cells a side, 8 levels each

    // Blocks lie grouped by coarse cell, so colours close to each other (as neighbouring
    // pixels are) find their answers in the same few cache lines.
    static size_t BlockIndex(int r, int g, int b)
    {
        constexpr int sub = BlockBits - CoarseBits, mask = (1 << sub) - 1, coarseShift = 8 - CoarseBits;
        const size_t coarse =
            size_t(((r >> coarseShift) << (2 * CoarseBits)) | ((g >> coarseShift) << CoarseBits) | (b >> coarseShift));
        const size_t within = size_t((((r >> BlockShift) & mask) << (2 * sub)) | (((g >> BlockShift) & mask) << sub) |
                                     ((b >> BlockShift) & mask));
        return coarse << (3 * sub) | within;
    }

    void BuildBlock(int r, int g, int b, size_t block);
    // The coarse cell's candidates: (index << 24 | rgb), in palette order.
    const std::vector<uint32_t> &CoarseCandidates(int r, int g, int b);

    std::vector<uint32_t> palette_; // (index << 24 | rgb) per entry
    std::vector<std::vector<uint32_t>> coarse_;
    std::vector<uint8_t> coarseBuilt_;
    std::vector<uint8_t> built_;         // per block
    std::unique_ptr<uint8_t[]> answers_; // 64 a block; memory is touched only for blocks worked out
};

} // namespace fw
