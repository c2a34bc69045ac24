/*
 * Gives checked access to single pixels by reading scan lines as QRgb, which holds only because
 * the constructor first brings the image to ARGB32 or RGB32.
 */
#include "framework/pictures/RGBSurface.h"

#include "framework/core/Exceptions.h"

namespace fw {

RGBSurface::RGBSurface(Picture &picture) : picture_(picture)
{
    QImage &image = picture_.Image();
    if (image.hasAlphaChannel() && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    else if (!image.hasAlphaChannel() && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
}

void RGBSurface::Check(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        throw OutOfBoundsException(QStringLiteral("Pixel %1, %2 outside the picture").arg(x).arg(y));
}

QColor RGBSurface::Pixel(int x, int y) const
{
    Check(x, y);
    return QColor::fromRgba(reinterpret_cast<const QRgb *>(picture_.Image().constScanLine(y))[x]);
}

void RGBSurface::SetPixel(int x, int y, const QColor &color)
{
    Check(x, y);
    QImage &image = picture_.Image();
    // Without an alpha channel the top byte is forced to 0xFF, as RGB32 expects, so the colour's
    // own alpha is dropped.
    const QRgb value = image.hasAlphaChannel() ? color.rgba() : (color.rgb() | 0xFF000000u);
    reinterpret_cast<QRgb *>(image.scanLine(y))[x] = value;
}

} // namespace fw
