#pragma once
// PNG files written through libpng with the filter and compression chosen for speed on photos:
// Qt's writer tries every filter on every row at zlib level 6, about ten seconds for 24 MP.
#include <QImage>
#include <QString>

namespace fw {

// Writes the image to the path (a file the caller has made): RGB when it has no alpha
// channel, else RGBA with straight alpha. IOException on failure, its message the reason.
void WritePng(const QImage &image, const QString &path, int compressionLevel);

} // namespace fw
