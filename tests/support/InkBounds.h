#pragma once
// Where a picture has ink: the smallest rectangle holding every pixel that is not fully
// transparent (empty when none), and the highest alpha of any pixel.
#include <QImage>
#include <QRect>
#include <algorithm>

inline QRect InkBounds(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The highest Qt alpha of any pixel (0 when the picture is all transparent).
inline int MaxAlpha(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int highest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            highest = std::max(highest, qAlpha(image.pixel(x, y)));
    return highest;
}
