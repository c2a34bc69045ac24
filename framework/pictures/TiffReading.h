#pragma once
// Reading a TIFF that Qt's own reader refuses (CMYK of 16 bits a sample, and whatever else
// libtiff's RGBA interface takes).
#include <QByteArray>
#include <QImage>

namespace fw {

// Whether the bytes begin like a TIFF file.
bool LooksLikeTiff(const QByteArray &head);

// The first image of the TIFF file open at the descriptor (read from its start; the name only
// goes into libtiff's messages), premultiplied (upright where libtiff's RGBA interface reads
// it); a null image when it cannot be read. OutOfBoundsException when a side lies outside
// 1..32767 or the picture would need more than maxBytes.
QImage ReadTiffAsRGBA(int descriptor, const QByteArray &name, qint64 maxBytes);

} // namespace fw
