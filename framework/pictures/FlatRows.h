#pragma once
// A picture's rows laid onto white, one row at a time, for writers of formats without alpha:
// no flattened copy of a whole large picture is made.
#include <QImage>
#include <QRgb>
#include <vector>

namespace fw {

class FlatRows {
public:
    explicit FlatRows(const QImage &image);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    // Row y as opaque 0xFFRRGGBB pixels: the picture's own row when it has no alpha, else the
    // row laid onto white in `buffer`.
    const QRgb *Row(int y, std::vector<QRgb> &buffer) const;

private:
    QImage image_; // Format_RGB32, or Format_ARGB32_Premultiplied to be laid onto white
};

} // namespace fw
