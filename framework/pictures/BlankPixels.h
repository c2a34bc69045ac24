#pragma once
// What a reader leaves unwritten in a picture it could not read whole: transparent where the
// format has alpha, opaque black in RGB32 (whose pixels always carry alpha 255), zero otherwise.
#include <QImage>

namespace fw {

inline void Blank(QImage &image)
{
    if (!image.isNull())
        image.fill(image.format() == QImage::Format_RGB32 ? 0xFF000000u : 0u);
}

} // namespace fw
