#pragma once
// The smallest rectangle holding every pixel that is not fully transparent (empty when none).
#include <QImage>
#include <QRect>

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
