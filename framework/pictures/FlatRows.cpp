#include "framework/pictures/FlatRows.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace fw {

FlatRows::FlatRows(const QImage &image)
    : image_(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                     : image.convertToFormat(QImage::Format_RGB32))
{
    if (image_.isNull() && !image.isNull())
        throw OutOfBoundsException(
            QStringLiteral("Not enough memory for a picture of %1 x %2").arg(image.width()).arg(image.height()));
}

const QRgb *FlatRows::Row(int y, std::vector<QRgb> &buffer) const
{
    const auto *in = reinterpret_cast<const QRgb *>(image_.constScanLine(y));
    if (image_.format() == QImage::Format_RGB32)
        return in;
    // An opaque premultiplied row already is what laying it onto white gives (and photos are
    // opaque): and-ing its pixels is far cheaper than laying each onto white.
    const int width = image_.width();
    QRgb all = 0xFF000000u;
    for (int x = 0; x < width; ++x)
        all &= in[x];
    if (all == 0xFF000000u)
        return in;
    buffer.resize(size_t(width));
    for (int x = 0; x < width; ++x) {
        // Premultiplied over white: c + (255 - a); min() guards malformed pixels.
        const QRgb p = in[x];
        const int lift = 255 - qAlpha(p);
        buffer[size_t(x)] =
            qRgb(std::min(255, qRed(p) + lift), std::min(255, qGreen(p) + lift), std::min(255, qBlue(p) + lift));
    }
    return buffer.data();
}

} // namespace fw
