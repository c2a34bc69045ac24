#include "framework/pictures/PngWriter.h"

#include "framework/core/Exceptions.h"
#include "framework/pictures/BandedDeflate.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <libdeflate.h>
#include <new>
#include <thread>
#include <vector>

namespace fw {
namespace {

// About this much row data a band: small enough for the compressor's tables to stay in cache,
// large enough that the bands' seams cost nothing worth counting.
constexpr size_t BandBytes = size_t(1) << 19;
constexpr int MostThreads = 4;

// The chunks of the file, each with its length and checksum, straight to the file.
class ChunkWriter {
public:
    explicit ChunkWriter(FILE *file) : file_(file) {}

    void Signature()
    {
        static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        Write(signature, sizeof signature);
    }

    void Chunk(const char (&type)[5], const uint8_t *data, size_t size)
    {
        if (size > 0x7FFFFFFFu)
            throw IOException(QStringLiteral("a PNG chunk would be too long"));
        uint8_t head[8];
        Put32(head, uint32_t(size));
        std::memcpy(head + 4, type, 4);
        // (libdeflate's checksum of no data, given no pointer, is 0 rather than the one before)
        const uint32_t typeCrc = libdeflate_crc32(0, head + 4, 4);
        uint8_t tail[4];
        Put32(tail, size ? libdeflate_crc32(typeCrc, data, size) : typeCrc);
        Write(head, sizeof head);
        Write(data, size);
        Write(tail, sizeof tail);
    }

    static void Put32(uint8_t *at, uint32_t value)
    {
        at[0] = uint8_t(value >> 24);
        at[1] = uint8_t(value >> 16);
        at[2] = uint8_t(value >> 8);
        at[3] = uint8_t(value);
    }

private:
    void Write(const uint8_t *data, size_t size)
    {
        if (size && std::fwrite(data, 1, size, file_) != size) {
            const int number = errno;
            throw IOException(QString::fromLocal8Bit(std::strerror(number)), number);
        }
    }

    FILE *file_;
};

// The rows' bytes as the file holds them: a filter byte, then each byte minus the same byte of
// the pixel to its left (the Sub filter; cheap, and photos lose little by it against the others).
template <bool Alpha> void FilterRows(const QImage &image, int firstRow, int rows, std::vector<uint8_t> &into)
{
    const int width = image.width();
    into.resize((1 + size_t(width) * (Alpha ? 4 : 3)) * size_t(rows));
    uint8_t *out = into.data();
    for (int y = firstRow; y < firstRow + rows; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        *out++ = 1;
        uint8_t r0 = 0, g0 = 0, b0 = 0, a0 = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = Alpha ? qUnpremultiply(pixels[x]) : pixels[x];
            const auto r = uint8_t(qRed(p)), g = uint8_t(qGreen(p)), b = uint8_t(qBlue(p));
            *out++ = uint8_t(r - r0);
            *out++ = uint8_t(g - g0);
            *out++ = uint8_t(b - b0);
            r0 = r;
            g0 = g;
            b0 = b;
            if constexpr (Alpha) {
                const auto a = uint8_t(qAlpha(p));
                *out++ = uint8_t(a - a0);
                a0 = a;
            }
        }
    }
}

void WriteAll(FILE *file, const QImage &image, bool alpha, int level)
{
    ChunkWriter out(file);
    out.Signature();

    uint8_t header[13];
    ChunkWriter::Put32(header, uint32_t(image.width()));
    ChunkWriter::Put32(header + 4, uint32_t(image.height()));
    header[8] = 8;               // bits a sample
    header[9] = alpha ? 6 : 2;   // RGBA, RGB
    header[10] = header[11] = 0; // deflate, the standard filters
    header[12] = 0;              // not interlaced
    out.Chunk("IHDR", header, sizeof header);

    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        uint8_t density[9];
        ChunkWriter::Put32(density, uint32_t(image.dotsPerMeterX()));
        ChunkWriter::Put32(density + 4, uint32_t(image.dotsPerMeterY()));
        density[8] = 1; // per metre
        out.Chunk("pHYs", density, sizeof density);
    }

    const size_t rowBytes = 1 + size_t(image.width()) * (alpha ? 4 : 3);
    const int bandRows = int(std::clamp<size_t>(BandBytes / rowBytes, 1, size_t(image.height())));
    DeflateBands job;
    job.bands = (image.height() + bandRows - 1) / bandRows;
    job.level = level;
    job.threads = std::clamp(int(std::thread::hardware_concurrency()), 1, MostThreads);
    job.produce = [&](int band, std::vector<uint8_t> &into) {
        const int first = band * bandRows;
        const int rows = std::min(bandRows, image.height() - first);
        alpha ? FilterRows<true>(image, first, rows, into) : FilterRows<false>(image, first, rows, into);
    };
    job.consume = [&](const std::vector<uint8_t> &bytes) { out.Chunk("IDAT", bytes.data(), bytes.size()); };
    job.Run();

    out.Chunk("IEND", nullptr, 0);
}

} // namespace

void WritePng(const QImage &source, const QString &path, int compressionLevel)
{
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format wanted = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage image = source.format() == wanted ? source : source.convertToFormat(wanted);
    if (image.isNull())
        throw OutOfBoundsException(
            QStringLiteral("Not enough memory to write a picture of %1 x %2").arg(source.width()).arg(source.height()));
    // "e": close-on-exec, so that no program started meanwhile holds the file.
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wbe");
    if (!file)
        throw IOException(QString::fromLocal8Bit(std::strerror(errno)), errno);
    try {
        WriteAll(file, image, alpha, std::clamp(compressionLevel, 0, 9));
    } catch (const std::bad_alloc &) {
        std::fclose(file);
        throw OutOfBoundsException(
            QStringLiteral("Not enough memory to write a picture of %1 x %2").arg(image.width()).arg(image.height()));
    } catch (...) {
        std::fclose(file);
        throw;
    }
    // A full disk may show only when the buffered rest is written.
    if (std::fclose(file) != 0) {
        const int number = errno;
        throw IOException(QString::fromLocal8Bit(std::strerror(number)), number);
    }
}

} // namespace fw
