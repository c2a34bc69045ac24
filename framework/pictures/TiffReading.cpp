#include "framework/pictures/TiffReading.h"

#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/BlankPixels.h"
#include "framework/pictures/Picture.h"
#include "framework/pictures/PixelMemory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>
#include <vector>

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

// The file already open, never its name again: what the name reaches could have changed since
// it was found to be a regular file.
TIFF *OpenForReading(int descriptor, const QByteArray &name)
{
    // libtiff closes its own copy; it reads the header from where the copy stands.
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return nullptr;
    if (::lseek(own, 0, SEEK_SET) != 0) {
        ::close(own);
        return nullptr;
    }
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, LogTiffMessage, nullptr);
    // Warnings (unknown tags and the like) say nothing about whether the picture can be read.
    TIFFOpenOptionsSetWarningHandlerExtR(
        options, [](TIFF *, void *, const char *, const char *, va_list) { return 1; }, nullptr);
    TIFF *tiff = TIFFFdOpenExt(own, name.constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        ::close(own);
    return tiff;
}

bool ReadThroughRGBA(TIFF *tiff, QImage &image)
{
    // libtiff fills a packed raster (bytesPerLine is width * 4 for this format), top row first.
    auto *raster = reinterpret_cast<uint32_t *>(image.bits());
    if (!TIFFReadRGBAImageOriented(tiff, uint32_t(image.width()), uint32_t(image.height()), raster, ORIENTATION_TOPLEFT,
                                   0))
        return false;
    // Its pixels are A B G R from the high byte down; QImage wants A R G B, premultiplied as
    // libtiff delivers them.
    const qsizetype count = qsizetype(image.width()) * image.height();
    for (qsizetype i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        raster[i] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p)));
    }
    return true;
}

// CMYK of 8 or 16 bits a sample, in strips, interleaved or in planes; an alpha sample after the
// inks is kept. The inks are laid over white as libtiff does for 8 bits.
bool ReadCmyk(TIFF *tiff, QImage &image)
{
    uint16_t photometric = 0, inkSet = INKSET_CMYK, bits = 0, samples = 0, planar = PLANARCONFIG_CONTIG;
    uint16_t extraCount = 0;
    uint16_t *extra = nullptr;
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inkSet);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    if (photometric != PHOTOMETRIC_SEPARATED || inkSet != INKSET_CMYK || samples < 4 || (bits != 8 && bits != 16) ||
        TIFFIsTiled(tiff))
        return false;
    const bool hasAlpha =
        samples > 4 && extraCount > 0 && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
    const bool associated = hasAlpha && extra[0] == EXTRASAMPLE_ASSOCALPHA;
    const int used = hasAlpha ? 5 : 4;
    const int width = image.width();
    const tmsize_t lineBytes = TIFFScanlineSize(tiff);
    std::vector<uint8_t> line(size_t(std::max<tmsize_t>(lineBytes, 1)));
    std::vector<int> values(size_t(width) * size_t(used));
    // A sample of either depth as 0..255.
    auto sampleAt = [&](qsizetype index) {
        return bits == 8 ? int(line[size_t(index)]) : int(reinterpret_cast<const uint16_t *>(line.data())[index] >> 8);
    };
    for (int y = 0; y < image.height(); ++y) {
        if (planar == PLANARCONFIG_CONTIG) {
            if (TIFFReadScanline(tiff, line.data(), uint32_t(y), 0) < 0)
                return false;
            for (int x = 0; x < width; ++x)
                for (int s = 0; s < used; ++s)
                    values[size_t(x * used + s)] = sampleAt(qsizetype(x) * samples + s);
        } else {
            for (int s = 0; s < used; ++s) {
                if (TIFFReadScanline(tiff, line.data(), uint32_t(y), uint16_t(s)) < 0)
                    return false;
                for (int x = 0; x < width; ++x)
                    values[size_t(x * used + s)] = sampleAt(x);
            }
        }
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int *v = &values[size_t(x * used)];
            const int k = 255 - v[3];
            const int alpha = hasAlpha ? v[4] : 255;
            int r = (255 - v[0]) * k / 255, g = (255 - v[1]) * k / 255, b = (255 - v[2]) * k / 255;
            if (hasAlpha && !associated) {
                r = r * alpha / 255;
                g = g * alpha / 255;
                b = b * alpha / 255;
            }
            out[x] = qRgba(std::min(r, alpha), std::min(g, alpha), std::min(b, alpha), alpha);
        }
    }
    return true;
}

} // namespace

bool LooksLikeTiff(const QByteArray &head)
{
    return head.startsWith(QByteArrayLiteral("II*\0")) || head.startsWith(QByteArrayLiteral("MM\0*")) ||
           head.startsWith(QByteArrayLiteral("II+\0")) || head.startsWith(QByteArrayLiteral("MM\0+"));
}

QImage ReadTiffAsRGBA(int descriptor, const QByteArray &name, qint64 maxBytes)
{
    TIFF *tiff = OpenForReading(descriptor, name);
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
    QImage image = NewPixels(QSize(int(width), int(height)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw OutOfBoundsException(QStringLiteral("Not enough memory for a picture of %1 x %2").arg(width).arg(height));

    // libtiff's RGBA reading goes on past a strip it cannot read, leaving its rows untouched.
    Blank(image);
    char message[1024] = "";
    if (TIFFRGBAImageOK(tiff, message) && ReadThroughRGBA(tiff, image))
        return image;
    // libtiff's RGBA interface takes CMYK of 8 bits a sample only.
    if (ReadCmyk(tiff, image))
        return image;
    if (message[0])
        System::DebugLog(QStringLiteral("TIFF reading: ") + QString::fromUtf8(message));
    return {};
}

} // namespace fw
