#pragma once
// Reading a TIFF through libtiff's RGBA interface, which takes the photometric kinds Qt's own
// reader refuses (CMYK, Lab, YCbCr with odd subsampling, ...).
#include <QByteArray>
#include <QImage>

namespace fw {

// Whether the bytes begin like a TIFF file.
bool LooksLikeTiff(const QByteArray &head);

// The first image of the TIFF file at the path, upright, premultiplied; a null image when
// libtiff cannot read it. OutOfBoundsException when a side lies outside 1..32767 or the
// picture would need more than maxBytes.
QImage ReadTiffAsRGBA(const QByteArray &path, qint64 maxBytes);

} // namespace fw
