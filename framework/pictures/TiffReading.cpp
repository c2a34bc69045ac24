#include "framework/pictures/TiffReading.h"

#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/Picture.h"

#include <cstdarg>
#include <cstdio>
#include <tiffio.h>

namespace fw {
namespace {
int LogTiffMessage(TIFF *, void *, const char *module, const char *format, va_list arguments)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    System::DebugLog(
        QStringLiteral("TIFF reading: %1: %2").arg(QString::fromUtf8(module ? module : ""), QString::fromUtf8(text)));
    return 1;
}

TIFF *OpenForReading(const QByteArray &path)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, LogTiffMessage, nullptr);
    // Warnings (unknown tags and the like) say nothing about whether the picture can be read.
    TIFFOpenOptionsSetWarningHandlerExtR(
        options, [](TIFF *, void *, const char *, const char *, va_list) { return 1; }, nullptr);
    TIFF *tiff = TIFFOpenExt(path.constData(), "r", options);
    TIFFOpenOptionsFree(options);
    return tiff;
}
} // namespace

bool LooksLikeTiff(const QByteArray &head)
{
    return head.startsWith(QByteArrayLiteral("II*\0")) || head.startsWith(QByteArrayLiteral("MM\0*")) ||
           head.startsWith(QByteArrayLiteral("II+\0")) || head.startsWith(QByteArrayLiteral("MM\0+"));
}

QImage ReadTiffAsRGBA(const QByteArray &path, qint64 maxBytes)
{
    TIFF *tiff = OpenForReading(path);
    if (!tiff)
        return {};
    struct Closer {
        TIFF *tiff;
        ~Closer() { TIFFClose(tiff); }
    } closer{tiff};
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    CheckPictureSize(width, height);
    if (qint64(width) * qint64(height) * 4 > maxBytes)
        throw OutOfBoundsException(QStringLiteral("Not enough memory for a picture of %1 x %2").arg(width).arg(height));
    char message[1024] = "";
    if (!TIFFRGBAImageOK(tiff, message)) {
        System::DebugLog(QStringLiteral("TIFF reading: ") + QString::fromUtf8(message));
        return {};
    }
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw OutOfBoundsException(QStringLiteral("Not enough memory for a picture of %1 x %2").arg(width).arg(height));
    // libtiff fills a packed raster (bytesPerLine is width * 4 for this format), top row first.
    auto *raster = reinterpret_cast<uint32_t *>(image.bits());
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster, ORIENTATION_TOPLEFT, 0))
        return {};
    // Its pixels are A B G R from the high byte down; QImage wants A R G B, premultiplied as
    // libtiff delivers them.
    const qsizetype count = qsizetype(width) * qsizetype(height);
    for (qsizetype i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        raster[i] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p)));
    }
    return image;
}

} // namespace fw
