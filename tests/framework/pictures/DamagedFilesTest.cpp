// A batch decodes each picture into the memory of one it has written, of the same size or
// larger. A damaged file that a reader takes only in part must give, there too, exactly what
// opening it afresh gives: nothing of the picture that held the memory before.
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/pictures/GifDocument.h"
#include "framework/pictures/GifMBS.h"
#include "framework/pictures/Picture.h"
#include "tests/support/CmykTiff.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/TestMemory.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int Width = 160;
constexpr int Height = 120;

QByteArray Encoded(const char *format, bool progressive = false, bool alpha = false)
{
    QImage image = PhotoLikeImage(Width, Height);
    if (alpha) {
        image.convertTo(QImage::Format_ARGB32);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; x += 3)
                image.setPixel(x, y, qRgba(x % 256, y % 256, 90, 128));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QByteArray EncodedGif(const QString &folder)
{
    const auto file = std::make_shared<fw::FolderItem>(folder + "/source.gif");
    EXPECT_TRUE(fw::SaveAsGIFMBS(file, fw::GifDocumentFor(*PhotoLikePicture(Width, Height))));
    return ReadBytes(file->NativePath());
}

QByteArray EncodedCmykTiff(const QString &folder)
{
    WriteCmykTiff(folder + "/source.tif", Width, Height, PLANARCONFIG_CONTIG);
    return ReadBytes(folder + "/source.tif");
}

// PNG's chunk checksum (CRC-32 of ISO 3309).
quint32 Crc32(const char *data, qsizetype length)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Where the picture's data begins: what lies before it is the header alone.
qsizetype HeaderEnd(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return qFromLittleEndian<quint32>(bytes.constData() + 10);
    if (bytes.startsWith("\x89PNG"))
        return bytes.indexOf("IDAT") + 4;
    if (bytes.startsWith("\xFF\xD8")) {
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        return scan + 2 + qFromBigEndian<quint16>(bytes.constData() + scan + 2);
    }
    return 13; // a GIF's screen descriptor
}

// The file with a height twice the one its data holds.
QByteArray HeightDoubled(QByteArray bytes)
{
    char *data = bytes.data();
    if (bytes.startsWith("BM")) {
        qToLittleEndian<qint32>(2 * qFromLittleEndian<qint32>(data + 22), data + 22);
    } else if (bytes.startsWith("\x89PNG")) {
        qToBigEndian<quint32>(2 * qFromBigEndian<quint32>(data + 20), data + 20);
        qToBigEndian<quint32>(Crc32(data + 12, 17), data + 29);
    } else if (bytes.startsWith("\xFF\xD8")) {
        for (const char *marker : {"\xFF\xC0", "\xFF\xC2"}) {
            const qsizetype frame = bytes.indexOf(marker);
            if (frame > 0)
                qToBigEndian<quint16>(quint16(2 * qFromBigEndian<quint16>(data + frame + 5)), data + frame + 5);
        }
    } else if (bytes.startsWith("GIF")) {
        qToLittleEndian<quint16>(quint16(2 * qFromLittleEndian<quint16>(data + 8)), data + 8);
        const qsizetype image = bytes.indexOf('\x2C', 13);
        qToLittleEndian<quint16>(quint16(2 * qFromLittleEndian<quint16>(data + image + 7)), data + image + 7);
    } else if (bytes.startsWith("II*")) {
        // The directory's ImageLength entry (tag 257), a SHORT or a LONG.
        const quint32 directory = qFromLittleEndian<quint32>(data + 4);
        const quint16 count = qFromLittleEndian<quint16>(data + directory);
        for (quint16 i = 0; i < count; ++i) {
            char *entry = data + directory + 2 + 12 * i;
            if (qFromLittleEndian<quint16>(entry) != 257)
                continue;
            if (qFromLittleEndian<quint16>(entry + 2) == 3)
                qToLittleEndian<quint16>(quint16(2 * qFromLittleEndian<quint16>(entry + 8)), entry + 8);
            else
                qToLittleEndian<quint32>(2 * qFromLittleEndian<quint32>(entry + 8), entry + 8);
        }
    }
    return bytes;
}

// A picture opened, or the kind of failure that kept it from opening.
struct Opened {
    fw::PictureRef picture;
    QString failure;
};

Opened OpenInto(const fw::FolderItem &file, fw::PictureRef into)
{
    try {
        return {fw::Picture::Open(file, std::move(into)), {}};
    } catch (const fw::UnsupportedFormatException &) {
        return {nullptr, "unsupported"};
    } catch (const fw::IOException &) {
        return {nullptr, "io"};
    } catch (const fw::OutOfBoundsException &) {
        return {nullptr, "out of bounds"};
    }
}

// A different photo of the given size, as the batch keeps an output picture for the next decode.
fw::PictureRef KeptPicture(QSize size)
{
    QImage other = PhotoLikeImage(size.width(), size.height()).mirrored(true, true);
    other.invertPixels();
    return fw::Picture::TakeAsAlphaPicture(std::make_shared<fw::Picture>(std::move(other)));
}

struct Source {
    const char *name;
    QByteArray bytes;
    bool inPlace = true; // the reader fills the image it is given (GIF's and libtiff's do not)
};

std::vector<Source> Sources(const QString &folder)
{
    return {
        {"baseline.jpg", Encoded("jpeg")},
        {"progressive.jpg", Encoded("jpeg", true)},
        {"photo.png", Encoded("png")},
        {"alpha.png", Encoded("png", false, true)},
        {"photo.bmp", Encoded("bmp")},
        {"photo.tif", Encoded("tiff")},
        {"alpha.tif", Encoded("tiff", false, true)},
        {"photo.gif", EncodedGif(folder), false},
        {"cmyk16.tif", EncodedCmykTiff(folder), false},
    };
}

} // namespace

TEST(DamagedFiles, OpeningIntoAKeptPictureLeavesNothingOfIt)
{
    QTemporaryDir folder;
    const std::vector<Source> sources = Sources(folder.path());
    struct Damage {
        const char *name;
        std::function<QByteArray(const QByteArray &)> apply;
    };
    std::vector<Damage> damages{
        {"none", [](const QByteArray &b) { return b; }},
        {"header only", [](const QByteArray &b) { return b.left(HeaderEnd(b)); }},
        {"height in the header doubled", HeightDoubled},
    };
    for (const double at : {0.05, 0.3, 0.5, 0.7, 0.9, 0.99})
        damages.push_back({"cut", [at](const QByteArray &b) { return b.left(qsizetype(b.size() * at)); }});

    int partlyRead = 0;
    for (const Source &source : sources) {
        ASSERT_FALSE(source.bytes.isEmpty()) << source.name;
        for (const Damage &damage : damages) {
            const QByteArray bytes = damage.apply(source.bytes);
            SCOPED_TRACE(testing::Message() << source.name << ", " << damage.name << ": " << bytes.size() << " of "
                                            << source.bytes.size() << " bytes");
            const QString path = folder.filePath(QStringLiteral("damaged-") + source.name);
            WriteBytes(path, bytes);
            const fw::FolderItem file(path);

            const Opened fresh = OpenInto(file, nullptr);
            const Opened again = OpenInto(file, nullptr);
            ASSERT_EQ(fresh.failure, again.failure);
            if (!fresh.picture)
                continue;
            EXPECT_TRUE(fresh.picture->Image() == again.picture->Image());

            // Kept pictures of the same size, and larger ones (wider, taller, both).
            const QSize size = fresh.picture->Image().size();
            for (const QSize more : {QSize(0, 0), QSize(7, 0), QSize(0, 5), QSize(33, 21)}) {
                SCOPED_TRACE(testing::Message() << "kept " << more.width() << " wider, " << more.height() << " taller");
                const Opened kept = OpenInto(file, KeptPicture(size + more));
                ASSERT_EQ(kept.failure, fresh.failure);
                ASSERT_EQ(kept.picture->Image().format(), fresh.picture->Image().format());
                EXPECT_TRUE(kept.picture->Image() == fresh.picture->Image());
            }
            ++partlyRead;
        }
    }
    // The table holds damaged files that do open, or it would show nothing.
    EXPECT_GT(partlyRead, 10);
}

// Readers that fill the image they are given decode a smaller picture into the kept picture's
// memory.
TEST(DamagedFiles, ASmallerPictureIsDecodedIntoTheKeptMemory)
{
    QTemporaryDir folder;
    for (const Source &source : Sources(folder.path())) {
        if (!source.inPlace)
            continue;
        SCOPED_TRACE(source.name);
        const QString path = folder.filePath(source.name);
        WriteBytes(path, source.bytes);
        TestMemory memory;
        const fw::PictureRef opened =
            fw::Picture::Open(fw::FolderItem(path), PictureOver(memory, QSize(Width + 40, Height + 30)));
        EXPECT_EQ(opened->Image().size(), QSize(Width, Height));
        EXPECT_TRUE(memory.Holds(*opened));
    }
}
