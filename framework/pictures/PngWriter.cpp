#include "framework/pictures/PngWriter.h"

#include "framework/core/Exceptions.h"

#include <QFile>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace fw {
namespace {

struct PngError {
    char message[256] = "PNG error";
    int number = 0; // the system's reason when a write failed
};

void OnError(png_structp png, png_const_charp message)
{
    auto *error = static_cast<PngError *>(png_get_error_ptr(png));
    error->number = errno;
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Only plain data lives across the setjmp: libpng returns here on every error.
bool WriteAll(FILE *file, const QImage &image, bool alpha, int level, PngError &error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int width = image.width();
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> row(size_t(width) * size_t(channels));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    // One cheap filter instead of trying all five on every row; photos lose little by it.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, level);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        png_byte *out = row.data();
        for (int x = 0; x < width; ++x) {
            const QRgb p = alpha ? qUnpremultiply(pixels[x]) : pixels[x];
            *out++ = png_byte(qRed(p));
            *out++ = png_byte(qGreen(p));
            *out++ = png_byte(qBlue(p));
            if (alpha)
                *out++ = png_byte(qAlpha(p));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void WritePng(const QImage &source, const QString &path, int compressionLevel)
{
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format wanted = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage image = source.format() == wanted ? source : source.convertToFormat(wanted);
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        throw IOException(QString::fromLocal8Bit(std::strerror(errno)), errno);
    PngError error;
    const bool written = WriteAll(file, image, alpha, std::clamp(compressionLevel, 0, 9), error);
    if (written)
        errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (!closed && written)
        error.number = errno;
    if (!written || !closed)
        throw IOException(error.number ? QString::fromLocal8Bit(std::strerror(error.number))
                                       : QString::fromLocal8Bit(error.message),
                          error.number);
}

} // namespace fw
