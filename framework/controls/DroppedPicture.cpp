#include "framework/controls/DroppedPicture.h"

#include <QBuffer>
#include <QImageReader>

namespace fw {

PictureRef DroppedPicture(const DragItem &item)
{
    if (!item.HasPicture || item.PictureData.isEmpty())
        return nullptr;
    QByteArray data = item.PictureData;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Sized before decoding, so an oversized picture is refused before it is allocated.
    const QSize size = reader.size();
    if (size.isValid())
        CheckPictureSize(size.width(), size.height());
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}

} // namespace fw
