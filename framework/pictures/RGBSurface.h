#pragma once
// Pixel access to a picture, one straight (not premultiplied) colour a pixel. Making the
// surface turns a picture with an alpha channel into the format pixel work is done in; the
// picture draws the same afterwards.
#include "framework/pictures/Picture.h"

#include <QColor>

namespace fw {

class RGBSurface {
public:
    explicit RGBSurface(Picture &picture);

    int Width() const { return picture_.Width(); }
    int Height() const { return picture_.Height(); }
    // OutOfBoundsException outside the picture.
    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor &color);

private:
    void Check(int x, int y) const;
    Picture &picture_;
};

} // namespace fw
