#pragma once
// Pictures for the writer tests and the benchmark: a photo-like one (smooth gradients, a soft
// bright shape, fine grain), the same for every run.
#include "framework/pictures/Picture.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

inline QImage PhotoLikeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Every term depends on x or on y alone, so a 24-megapixel picture is quick to make.
    struct Terms {
        double r, g, b, glow;
    };
    auto across = [](double t, double a, double b, double c, double center) {
        return Terms{90 * std::sin(a * t), 80 * std::sin(b * t + 0.5), 100 * std::cos(c * t * t),
                     std::exp(-40 * (t - center) * (t - center))};
    };
    std::vector<Terms> columns(static_cast<size_t>(width)), rows(static_cast<size_t>(height));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = across(double(x) / width, 3.1, -1.1, 2.7, 0.6);
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = across(double(y) / height, 1.3, 2.3, 1.9, 0.4);
    uint32_t seed = 12345;
    auto clamp = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const Terms &row = rows[size_t(y)];
        for (int x = 0; x < width; ++x) {
            const Terms &column = columns[size_t(x)];
            seed = seed * 1664525u + 1013904223u;
            const double grain = (double(seed >> 24) - 127.5) / 128.0 * 6.0;
            const double glow = column.glow * row.glow;
            const double r = 128 + (column.r + row.r) / 2, g = 120 + (column.g + row.g) / 2,
                         b = 110 + (column.b + row.b) / 2;
            line[x] = qRgb(clamp(r * (1 - glow) + 240 * glow + grain), clamp(g * (1 - glow) + 200 * glow + grain),
                           clamp(b * (1 - glow) + 60 * glow + grain));
        }
    }
    return image;
}

inline fw::PictureRef PhotoLikePicture(int width, int height)
{
    return std::make_shared<fw::Picture>(PhotoLikeImage(width, height));
}

// A picture with an alpha channel: opaque red on the left half, fully transparent on the right.
inline fw::PictureRef HalfTransparentPicture(int width, int height)
{
    auto picture = std::make_shared<fw::Picture>(width, height);
    picture->Image().fill(Qt::transparent);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            picture->Image().setPixel(x, y, qRgba(255, 0, 0, 255));
    return picture;
}
