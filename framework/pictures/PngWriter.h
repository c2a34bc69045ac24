#pragma once
// PNG files written for speed on photos: every row with the Sub filter, compressed at a low level
// by libdeflate in bands on several threads (BandedDeflate.h). Qt's writer tries every filter on
// every row at zlib level 6, about ten seconds for 24 MP.
#include <QImage>
#include <QString>

namespace fw {

// Writes the image to the path (a file the caller has made): RGB when it has no alpha
// channel, else RGBA with straight alpha. The level is zlib's scale (0 to 9). IOException on
// failure, its message the reason; OutOfBoundsException when memory runs out.
void WritePng(const QImage &image, const QString &path, int compressionLevel);

} // namespace fw
