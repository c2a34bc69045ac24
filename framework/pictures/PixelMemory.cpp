#include "framework/pictures/PixelMemory.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>

namespace fw {
namespace {
constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;

// Advice only: the whole huge pages inside the range, before anything touches them.
void AdviseHugePages(uchar *data, qsizetype bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) & ~(HugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

void ReleaseOwner(void *share) { delete static_cast<PixelOwner *>(share); }
} // namespace

QImage NewPixels(QSize size, QImage::Format format)
{
    QImage image(size, format);
    if (!image.isNull())
        AdviseHugePages(image.bits(), image.sizeInBytes());
    return image;
}

qsizetype PixelBytes(QSize size, QImage::Format format)
{
    if (!size.isValid() || format == QImage::Format_Invalid)
        return -1;
    const qsizetype bits = QImage::toPixelFormat(format).bitsPerPixel();
    return (qsizetype(size.width()) * bits + 31) / 32 * 4 * size.height();
}

QImage ImageOver(const PixelOwner &owner, QSize size, QImage::Format format)
{
    const qsizetype bytes = PixelBytes(size, format);
    if (!owner || bytes < 0 || bytes > owner->sizeInBytes())
        return {};
    const qsizetype bytesPerLine = bytes / size.height();
    // bits() of an image nothing shares is its own memory, not a copy.
    return QImage(owner->bits(), size.width(), size.height(), bytesPerLine, format, ReleaseOwner,
                  new PixelOwner(owner));
}

bool ConvertWithin(QImage &image, QImage::Format format)
{
    if (image.format() == format)
        return true;
    if (image.isNull() || image.depth() != QImage::toPixelFormat(format).bitsPerPixel())
        return false;
    // Bands small enough for the heap: larger ones would be new memory of their own each time.
    const int bandRows = std::max(1, int(64 * 1024 / image.bytesPerLine()));
    const QImage::Format from = image.format();
    const int width = image.width();
    const size_t rowBytes = (size_t(width) * size_t(image.depth()) + 7) / 8;
    for (int y = 0; y < image.height(); y += bandRows) {
        const int rows = std::min(bandRows, image.height() - y);
        // A read-only look at the band, converted into a small image of its own, then copied back.
        const QImage band(image.constScanLine(y), width, rows, image.bytesPerLine(), from);
        const QImage converted = band.convertToFormat(format);
        if (converted.isNull())
            throw OutOfBoundsException(QStringLiteral("Not enough memory to convert a picture"));
        for (int row = 0; row < rows; ++row)
            std::memcpy(image.scanLine(y + row), converted.constScanLine(row), rowBytes);
    }
    return image.reinterpretAsFormat(format);
}

} // namespace fw
