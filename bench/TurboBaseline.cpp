/*
 * Decodes JPEG files to BGRX pixels and encodes them again through libjpeg-turbo, either timed
 * over a list of inputs or one picture at a time. A Codec owns the two library handles and the
 * output buffer, and the timed loop keeps one Codec and one pixel vector for the whole run, so
 * memory that is already large enough is reused. The view that Encode returns points into the
 * Codec's buffer, so it must be written out or copied before the next Encode or the end of the
 * Codec.
 */
#include "bench/TurboBaseline.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <turbojpeg.h>
#include <vector>

namespace {
constexpr int Flags = TJFLAG_ACCURATEDCT;
constexpr int Quality = 75;

// One encoder and decoder with their buffers, kept across pictures.
class Codec {
public:
    Codec() : decoder_(tjInitDecompress()), encoder_(tjInitCompress()) {}
    ~Codec()
    {
        tjFree(encoded_);
        tjDestroy(encoder_);
        tjDestroy(decoder_);
    }
    Codec(const Codec &) = delete;
    Codec &operator=(const Codec &) = delete;

    // Decodes the file into `pixels` (BGRX, which is RGB32's byte order): false on failure.
    bool Decode(const QString &path, std::vector<unsigned char> &pixels, int &width, int &height)
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = in.readAll();
        int subsampling = 0, colorspace = 0;
        const auto *jpeg = reinterpret_cast<const unsigned char *>(bytes.constData());
        // The header comes first because it gives the size for the pixel vector. At 4 bytes a
        // pixel, 6000 x 4000 needs 96,000,000 bytes.
        if (tjDecompressHeader3(decoder_, jpeg, bytes.size(), &width, &height, &subsampling, &colorspace) == 0) {
            pixels.resize(size_t(width) * size_t(height) * 4);
            if (tjDecompress2(decoder_, jpeg, bytes.size(), pixels.data(), width, 0, height, TJPF_BGRX, Flags) == 0)
                return true;
        }
        std::fprintf(stderr, "turbo: %s\n", tjGetErrorStr2(decoder_));
        return false;
    }

    // The JPEG bytes of BGRX pixels, in a buffer kept for the next picture.
    QByteArrayView Encode(const unsigned char *pixels, int width, int pitch, int height)
    {
        const unsigned long needed = tjBufSize(width, height, TJSAMP_420);
        // The buffer only grows. Its old bytes are not needed, so it is freed and allocated anew
        // rather than resized with a copy.
        if (needed > capacity_) {
            tjFree(encoded_);
            encoded_ = tjAlloc(int(needed));
            capacity_ = needed;
        }
        // Goes in as the room in the buffer and comes out as the length of the JPEG.
        // TJFLAG_NOREALLOC keeps the library from replacing the buffer, which tjBufSize has sized
        // for the worst case.
        unsigned long size = capacity_;
        if (tjCompress2(encoder_, pixels, width, pitch, height, TJPF_BGRX, &encoded_, &size, TJSAMP_420, Quality,
                        Flags | TJFLAG_NOREALLOC) != 0) {
            std::fprintf(stderr, "turbo: %s\n", tjGetErrorStr2(encoder_));
            return {};
        }
        return QByteArrayView(reinterpret_cast<const char *>(encoded_), qsizetype(size));
    }

private:
    tjhandle decoder_, encoder_;
    unsigned char *encoded_ = nullptr;
    unsigned long capacity_ = 0;
};
} // namespace

double RunTurboBaseline(const QStringList &inputs, const QString &outFolder)
{
    Codec codec;
    std::vector<unsigned char> pixels;
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : inputs) {
        int width = 0, height = 0;
        if (!codec.Decode(path, pixels, width, height))
            continue;
        // A pitch of 0 means rows packed without gaps, width * 4 bytes each, as Decode leaves
        // them.
        const QByteArrayView jpeg = codec.Encode(pixels.data(), width, 0, height);
        QFile out(outFolder + "/" + QFileInfo(path).fileName());
        out.open(QIODevice::WriteOnly);
        out.write(jpeg.data(), jpeg.size());
    }
    return clock.nsecsElapsed() / 1e9 / inputs.size();
}

QImage TurboDecode(const QString &path)
{
    Codec codec;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    if (!codec.Decode(path, pixels, width, height))
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    return image;
}

QByteArray TurboEncode(const QImage &image)
{
    Codec codec;
    // The bytes are copied out here, before the local Codec frees the buffer under the view.
    return codec.Encode(image.constBits(), image.width(), int(image.bytesPerLine()), image.height()).toByteArray();
}
