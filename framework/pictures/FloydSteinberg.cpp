/*
 * Dithers row by row, each from left to right, holding the pending errors of two rows only. A
 * pixel's error must be spread before the next pixel is read, as that one already depends on it.
 */
#include "framework/pictures/FloydSteinberg.h"

#include "framework/pictures/NearestColor.h"

#include <algorithm>
#include <cstdint>

namespace fw {

QByteArray FloydSteinberg(const FlatRows &rows, const std::vector<QRgb> &palette)
{
    NearestColor nearest(palette);
    const int width = rows.Width(), height = rows.Height();
    QByteArray indexes(qsizetype(width) * height, Qt::Uninitialized);

    // Errors in sixteenths, three a pixel, with a pixel of margin on each side: `current` for
    // the row being dithered, `below` gathering for the next one.
    const size_t stride = size_t(width + 2) * 3;
    // The margins take the shares that fall outside the picture, so the edge pixels need no
    // special case.
    std::vector<int> rowA(stride, 0), rowB(stride, 0);
    int *current = rowA.data(), *below = rowB.data();
    std::vector<QRgb> buffer;
    auto *out = reinterpret_cast<uint8_t *>(indexes.data());

    for (int y = 0; y < height; ++y) {
        const QRgb *line = rows.Row(y, buffer);
        std::fill(below, below + stride, 0);
        for (int x = 0; x < width; ++x) {
            int *here = current + size_t(x + 1) * 3;
            int *under = below + size_t(x + 1) * 3;
            // Adding 8 rounds to the nearest whole: 24 sixteenths become 32 >> 4 = 2.
            const int r = std::clamp(qRed(line[x]) + ((here[0] + 8) >> 4), 0, 255);
            const int g = std::clamp(qGreen(line[x]) + ((here[1] + 8) >> 4), 0, 255);
            const int b = std::clamp(qBlue(line[x]) + ((here[2] + 8) >> 4), 0, 255);
            const int index = nearest.Index(r, g, b);
            *out++ = uint8_t(index);
            const QRgb chosen = palette[size_t(index)];
            const int error[3] = {r - qRed(chosen), g - qGreen(chosen), b - qBlue(chosen)};
            for (int c = 0; c < 3; ++c) {
                // The weights add up to 16, so no error is lost: an error of 10 leaves 70, 30, 50
                // and 10 sixteenths.
                here[3 + c] += error[c] * 7;
                under[c - 3] += error[c] * 3;
                under[c] += error[c] * 5;
                under[3 + c] += error[c];
            }
        }
        std::swap(current, below);
    }
    return indexes;
}

} // namespace fw
