#include "bench/TurboBaseline.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <turbojpeg.h>
#include <vector>

double RunTurboBaseline(const QStringList &inputs, const QString &outFolder)
{
    tjhandle decoder = tjInitDecompress();
    tjhandle encoder = tjInitCompress();
    std::vector<unsigned char> pixels;
    unsigned char *encoded = nullptr;
    unsigned long capacity = 0;

    QElapsedTimer clock;
    clock.start();
    for (const QString &path : inputs) {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        const auto *jpeg = reinterpret_cast<const unsigned char *>(bytes.constData());
        if (tjDecompressHeader3(decoder, jpeg, bytes.size(), &width, &height, &subsampling, &colorspace) != 0) {
            std::fprintf(stderr, "turbo: %s\n", tjGetErrorStr2(decoder));
            continue;
        }
        pixels.resize(size_t(width) * size_t(height) * 4);
        tjDecompress2(decoder, jpeg, bytes.size(), pixels.data(), width, 0, height, TJPF_BGRX, 0);

        const unsigned long needed = tjBufSize(width, height, TJSAMP_420);
        if (needed > capacity) {
            tjFree(encoded);
            encoded = tjAlloc(int(needed));
            capacity = needed;
        }
        unsigned long size = capacity;
        tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_BGRX, &encoded, &size, TJSAMP_420, 75,
                    TJFLAG_NOREALLOC);
        QFile out(outFolder + "/" + QFileInfo(path).fileName());
        out.open(QIODevice::WriteOnly);
        out.write(reinterpret_cast<const char *>(encoded), qint64(size));
    }
    const double seconds = clock.nsecsElapsed() / 1e9 / inputs.size();
    tjFree(encoded);
    tjDestroy(encoder);
    tjDestroy(decoder);
    return seconds;
}
