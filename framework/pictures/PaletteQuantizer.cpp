/*
 * Picks a palette by trying the exact colours first and, when there are too many, splitting boxes
 * of histogram bins, so the rows may be read twice. The splitting works on moments alone: integer
 * counts and sums that add and subtract exactly, from which a box's error and mean follow without
 * returning to the pixels. Cuts fall on bin borders, but the means come from full 8-bit values.
 */
#include "framework/pictures/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace fw::PaletteQuantizer {
namespace {
constexpr int BinBits = 5;
constexpr int Side = 1 << BinBits;
constexpr int Shift = 8 - BinBits;

// Count, per-channel sums and sum of squared components of the pixels in a bin or a box.
struct Moments {
    uint64_t count = 0;
    std::array<uint64_t, 3> sum{};
    uint64_t squares = 0;

    void Add(const Moments &other)
    {
        count += other.count;
        for (int c = 0; c < 3; ++c)
            sum[c] += other.sum[c];
        squares += other.squares;
    }
    // The other moments must be part of these, since the unsigned fields would wrap below zero.
    Moments Minus(const Moments &other) const
    {
        Moments out = *this;
        out.count -= other.count;
        for (int c = 0; c < 3; ++c)
            out.sum[c] -= other.sum[c];
        out.squares -= other.squares;
        return out;
    }
    // |sum|^2 / count: the larger it is for two halves, the less squared error they keep.
    double Concentration() const
    {
        if (count == 0)
            return 0;
        double total = 0;
        for (int c = 0; c < 3; ++c)
            total += double(sum[c]) * double(sum[c]);
        return total / double(count);
    }
    // For one channel holding 10 and 20, squares is 500 and the concentration 30 * 30 / 2 = 450,
    // leaving 50: the two deviations of 5 from the mean 15, squared and added.
    double SquaredError() const { return double(squares) - Concentration(); }
};

struct Box {
    std::array<int, 3> lo{0, 0, 0};
    std::array<int, 3> hi{Side, Side, Side}; // exclusive
    Moments moments;
    bool splittable = true;
};

int BinIndex(int r, int g, int b) { return (r << (2 * BinBits)) | (g << BinBits) | b; }

std::vector<Moments> Histogram(const FlatRows &rows)
{
    std::vector<Moments> bins(size_t(Side) * Side * Side);
    std::vector<QRgb> buffer;
    for (int y = 0; y < rows.Height(); ++y) {
        const QRgb *line = rows.Row(y, buffer);
        for (int x = 0; x < rows.Width(); ++x) {
            const uint32_t r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            Moments &bin = bins[size_t(BinIndex(int(r >> Shift), int(g >> Shift), int(b >> Shift)))];
            ++bin.count;
            bin.sum[0] += r;
            bin.sum[1] += g;
            bin.sum[2] += b;
            bin.squares += r * r + g * g + b * b;
        }
    }
    return bins;
}

// Splits the box in two along the cut that leaves the least squared error; false when every
// pixel of it lies in one bin.
bool Split(const std::vector<Moments> &bins, Box &box, Box &second)
{
    // Summing the box's bins into slices along each axis lets one walk over the box serve every
    // cut on all three axes.
    std::array<std::array<Moments, Side>, 3> slices{};
    for (int r = box.lo[0]; r < box.hi[0]; ++r)
        for (int g = box.lo[1]; g < box.hi[1]; ++g)
            for (int b = box.lo[2]; b < box.hi[2]; ++b) {
                const Moments &bin = bins[size_t(BinIndex(r, g, b))];
                if (bin.count == 0)
                    continue;
                slices[0][size_t(r)].Add(bin);
                slices[1][size_t(g)].Add(bin);
                slices[2][size_t(b)].Add(bin);
            }

    // Scores are never negative, so the first usable cut beats -1; on a tie the earlier cut stays.
    double best = -1;
    int bestAxis = -1, bestCut = 0;
    Moments bestLower;
    for (int axis = 0; axis < 3; ++axis) {
        Moments lower;
        for (int cut = box.lo[axis] + 1; cut < box.hi[axis]; ++cut) {
            lower.Add(slices[size_t(axis)][size_t(cut - 1)]);
            const Moments upper = box.moments.Minus(lower);
            // A half without pixels is no split, and MeanColor would divide by its zero count.
            if (lower.count == 0 || upper.count == 0)
                continue;
            const double score = lower.Concentration() + upper.Concentration();
            if (score > best) {
                best = score;
                bestAxis = axis;
                bestCut = cut;
                bestLower = lower;
            }
        }
    }
    if (bestAxis < 0)
        return false;
    // The order matters: second takes its bounds and moments from the whole box before box shrinks
    // to the lower half. As hi is exclusive, the slice at bestCut belongs to second.
    second = box;
    second.lo[size_t(bestAxis)] = bestCut;
    second.moments = box.moments.Minus(bestLower);
    box.hi[size_t(bestAxis)] = bestCut;
    box.moments = bestLower;
    return true;
}

QRgb MeanColor(const Moments &m)
{
    // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3. The
    // count must not be zero.
    const auto mean = [&](int c) { return int((m.sum[size_t(c)] + m.count / 2) / m.count); };
    return qRgb(mean(0), mean(1), mean(2));
}
} // namespace

std::optional<std::vector<QRgb>> DistinctColors(const FlatRows &rows, int maxColors)
{
    // Open addressing over a table at least twice the limit; 0xFFFFFFFF marks a free slot.
    constexpr uint32_t Free = 0xFFFFFFFFu;
    size_t capacity = 16;
    // The capacity stays a power of two because the probing wraps with a mask; 256 colours need
    // 514 slots and get 1024. Slots left free end every search for a new colour.
    while (capacity < size_t(std::max(maxColors, 1)) * 2 + 2)
        capacity *= 2;
    std::vector<uint32_t> table(capacity, Free);
    std::vector<QRgb> colors;
    uint32_t previous = Free;
    std::vector<QRgb> buffer;
    for (int y = 0; y < rows.Height(); ++y) {
        const QRgb *line = rows.Row(y, buffer);
        for (int x = 0; x < rows.Width(); ++x) {
            // Without its alpha byte a colour can never equal the free-slot mark.
            const uint32_t color = line[x] & 0x00FFFFFFu;
            // Runs of equal pixels skip the table.
            if (color == previous)
                continue;
            previous = color;
            size_t slot = (color * 2654435761u) & (capacity - 1);
            while (table[slot] != Free && table[slot] != color)
                slot = (slot + 1) & (capacity - 1);
            if (table[slot] == color)
                continue;
            // Only a colour not yet in the table gets here, so exactly maxColors colours still
            // succeed and the next new one gives up.
            if (int(colors.size()) == maxColors)
                return std::nullopt;
            table[slot] = color;
            colors.push_back(qRgb(int(color >> 16), int((color >> 8) & 0xFF), int(color & 0xFF)));
        }
    }
    std::sort(colors.begin(), colors.end());
    return colors;
}

std::vector<QRgb> MedianCut(const FlatRows &rows, int maxColors)
{
    const std::vector<Moments> bins = Histogram(rows);
    std::vector<Box> boxes(1);
    for (const Moments &bin : bins)
        boxes[0].moments.Add(bin);
    if (boxes[0].moments.count == 0 || maxColors < 1)
        return {};

    while (int(boxes.size()) < maxColors) {
        Box *worst = nullptr;
        // Starting at zero leaves out boxes without error, so the palette can end up smaller than
        // maxColors.
        double worstError = 0;
        for (Box &box : boxes) {
            const double error = box.moments.SquaredError();
            if (box.splittable && error > worstError) {
                worst = &box;
                worstError = error;
            }
        }
        if (!worst)
            break;
        Box second;
        if (!Split(bins, *worst, second)) {
            // A single bin spans 8 levels a channel, so its box can have error yet no cut. Marking
            // it stops the loop from choosing it forever.
            worst->splittable = false;
            continue;
        }
        // This may move the boxes in memory, so worst must not be used afterwards; it is looked up
        // anew each round.
        boxes.push_back(second);
    }

    std::vector<QRgb> palette;
    palette.reserve(boxes.size());
    for (const Box &box : boxes)
        palette.push_back(MeanColor(box.moments));
    return palette;
}

std::vector<QRgb> Palette(const FlatRows &rows, int maxColors)
{
    if (auto exact = DistinctColors(rows, maxColors))
        return *exact;
    return MedianCut(rows, maxColors);
}

} // namespace fw::PaletteQuantizer
