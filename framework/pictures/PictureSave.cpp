// Picture::Save: JPEG and BMP through Qt's image writers, PNG through our own (PngWriter.h),
// always via a temporary file.
#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/pictures/Picture.h"
#include "framework/pictures/PngWriter.h"

#include <QFile>
#include <QImageWriter>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace fw {
namespace {
struct SaveFormat {
    QByteArray name;
    bool keepsAlpha = false;
    int defaultQuality = -1; // -1: the writer's own
};

// Qt's PNG default (zlib level 6, adaptive filters) takes about ten seconds for a 24-megapixel
// photo; quality 80 is level 1, which with one cheap filter is many times faster.
constexpr int PngDefaultQuality = 80;

SaveFormat FormatFor(int format)
{
    switch (format) {
    case Picture::SaveAsPNG: return {QByteArrayLiteral("png"), true, PngDefaultQuality};
    case Picture::SaveAsJPEG: return {QByteArrayLiteral("jpeg"), false, -1};
    case Picture::SaveAsWindowsBMP: return {QByteArrayLiteral("bmp"), false, -1};
    default: throw UnsupportedFormatException(QStringLiteral("Unsupported picture format %1").arg(format));
    }
}

// Qt's writers see a short write (a full disk) without the system's reason; one more byte at
// the end of the temporary file asks for it.
QString WhyRefused(QFile &file)
{
    const char byte = 0;
    if (::write(file.handle(), &byte, 1) < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("the picture could not be written whole");
}

void CheckWriter(const SaveFormat &format)
{
    if (!QImageWriter::supportedImageFormats().contains(format.name))
        throw UnsupportedFormatException(QStringLiteral("No writer for ") + QString::fromLatin1(format.name));
}
} // namespace

void Picture::Save(const FolderItemRef &file, int format, int quality) const
{
    if (!file)
        throw NilObjectException(QStringLiteral("Picture::Save: no file"));
    CheckWriter(FormatFor(format));
    AtomicFile out(file->NativePath());
    Save(out, format, quality);
    out.Commit();
}

void Picture::Save(AtomicFile &out, int format, int quality) const
{
    const SaveFormat chosen = FormatFor(format);
    CheckWriter(chosen);

    // An opaque premultiplied picture holds exactly RGB32's bytes: it is written as RGB, without
    // a flattened full-size copy. Its format is switched for the write and back, in place.
    auto &pixels = const_cast<QImage &>(image_);
    const QImage::Format original = pixels.format();
    const bool opaqueView = Transparent != 1 && original == QImage::Format_ARGB32_Premultiplied && IsOpaque() &&
                            pixels.reinterpretAsFormat(QImage::Format_RGB32);
    struct Restore {
        QImage &pixels;
        QImage::Format format;
        bool active;
        ~Restore()
        {
            if (active)
                pixels.reinterpretAsFormat(format);
        }
    } restore{pixels, original, opaqueView};

    // Otherwise BMP and JPEG writers drop alpha as it is (premultiplied pixels turn dark): lay onto white.
    const QImage image = opaqueView ? pixels : chosen.keepsAlpha ? Rendered() : FlattenedOntoWhite();

    const QString cannotWrite = QStringLiteral("Cannot write ") + out.Target() + QStringLiteral(": ");
    const int chosenQuality = quality >= 0 ? std::min(quality, 100) : chosen.defaultQuality;
    if (format == SaveAsPNG) {
        try {
            // Qt's scale: quality 100 is zlib level 0, quality 0 is level 9.
            WritePng(image, out.TempPath(), (100 - chosenQuality) * 9 / 91);
        } catch (const IOException &error) {
            throw IOException(cannotWrite + error.Message, error.ErrorNumber);
        }
        return;
    }
    // Unbuffered, so a refused write is seen with the system's reason.
    QFile temp(out.TempPath());
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw IOException(cannotWrite + temp.errorString());
    QImageWriter writer(&temp, chosen.name);
    if (chosenQuality >= 0)
        writer.setQuality(chosenQuality);
    if (!writer.write(image)) {
        const QString reason = writer.errorString();
        if (writer.error() == QImageWriter::UnsupportedFormatError)
            throw UnsupportedFormatException(reason);
        throw IOException(cannotWrite + (temp.error() != QFileDevice::NoError ? temp.errorString() : WhyRefused(temp)));
    }
    // A full disk may show only when the buffered rest is flushed.
    if (!temp.flush() || temp.error() != QFileDevice::NoError)
        throw IOException(cannotWrite + temp.errorString());
    temp.close();
}

} // namespace fw
