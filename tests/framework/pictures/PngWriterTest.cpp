/*
 * Saves generated pictures as PNG and checks what reaches the disk: the pixels read back through
 * Qt, the colour type in the header, the names left in the folder and the number of running
 * threads. Sample makes the source pictures, and Unpremultiplied turns a translucent source into
 * the straight-alpha picture its file must read back as. The two failing cases count the threads
 * before the write and again after the exception, so a writer that throws while its own threads
 * still run fails the test.
 */
#include "framework/pictures/PngWriter.h"
#include "framework/core/Exceptions.h"
#include "framework/pictures/Picture.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/ThreadCount.h"
#include "tests/support/WriterTestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {
enum class Kind {
    Opaque,            // RGB32
    OpaqueWithChannel, // an alpha channel, every pixel opaque (the batch's composed pictures)
    Translucent,       // every alpha from 0 to 255
};

// A photo-like picture; translucent ones get an alpha that changes from pixel to pixel.
QImage Sample(int width, int height, Kind kind)
{
    const QImage photo = PhotoLikeImage(width, height);
    if (kind == Kind::Opaque)
        return photo;
    // Straight alpha first, so that the loop can replace the alpha byte without touching the
    // colours. An opaque picture keeps alpha 255 throughout.
    QImage image = photo.convertToFormat(QImage::Format_ARGB32);
    if (kind == Kind::Translucent)
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // 7 and 13 are odd, so 256 steps along a row or down a column meet each alpha once: x
            // = 37 in row 0 gives 259 % 256 = 3. The 1 x 1 picture gets alpha 0 and is wholly
            // transparent.
            for (int x = 0; x < width; ++x)
                line[x] = (line[x] & 0x00FFFFFFu) | (QRgb((x * 7 + y * 13) % 256) << 24);
        }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The colour type in the file's header: 2 RGB, 6 RGBA.
int ColourTypeOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Byte 25 follows the 8-byte signature, the chunk's length and type (8), width and height (8)
    // and the bit depth (1).
    return uchar(file.readAll().at(25));
}

// The straight-alpha pixels that premultiplied ones stand for (each colour divided by the alpha).
QImage Unpremultiplied(const QImage &premultiplied)
{
    // The expected picture starts from the premultiplied source, not from the photo, because
    // premultiplying has already rounded the colours. Where alpha is 0 the colour is lost and the
    // pixel is 0.
    QImage straight(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(straight.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            out[x] = qUnpremultiply(in[x]);
    }
    return straight;
}

struct RoundTrip {
    int width, height;
    Kind kind;
};

// One pixel; one column and one row; odd sizes; sizes whose rows make several bands.
const RoundTrip RoundTrips[] = {
    {1, 1, Kind::Opaque},           {1, 1, Kind::Translucent},          {1, 3001, Kind::Opaque},
    {1, 3001, Kind::Translucent},   {3001, 1, Kind::OpaqueWithChannel}, {321, 123, Kind::Opaque},
    {321, 123, Kind::Translucent},  {1501, 701, Kind::Opaque},          {1501, 701, Kind::OpaqueWithChannel},
    {1501, 701, Kind::Translucent},
};
} // namespace

TEST(PngWriter, ReadsBackPixelForPixel)
{
    QTemporaryDir folder;
    for (const RoundTrip &c : RoundTrips) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " kind " << int(c.kind));
        const QImage source = Sample(c.width, c.height, c.kind);
        // One name for all cases, so each save replaces the file before it, and the listing at the
        // end shows that no other file was left.
        const fw::FolderItemRef file = FileIn(folder, "out.png");
        fw::Picture(source).Save(file, fw::Picture::SaveAsPNG);

        const QImage back(file->NativePath());
        // A file Qt can't read gives a null image of size 0 x 0, which stops the test here.
        ASSERT_EQ(back.size(), source.size());
        if (c.kind == Kind::Translucent) {
            EXPECT_EQ(ColourTypeOf(file->NativePath()), 6);
            EXPECT_EQ(back.format(), QImage::Format_ARGB32);
            EXPECT_TRUE(back == Unpremultiplied(source));
        } else {
            EXPECT_EQ(ColourTypeOf(file->NativePath()), 2);
            EXPECT_EQ(back.format(), QImage::Format_RGB32);
            EXPECT_TRUE(back == source.convertToFormat(QImage::Format_RGB32));
        }
    }
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"out.png"}));
}

TEST(PngWriter, AFolderWhereTheFileShouldGoFailsAndLeavesNothing)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("taken.png");
    // The file inside shows at the end that the folder kept its contents, not just its name.
    MakeFileAt(folder.filePath("taken.png/inside"));
    fw::Picture picture(Sample(1501, 701, Kind::Opaque));
    const int threads = ThreadCount();
    EXPECT_THROW(picture.Save(FileIn(folder, "taken.png"), fw::Picture::SaveAsPNG), fw::IOException);
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"taken.png"}));
    EXPECT_EQ(FilesIn(folder.filePath("taken.png")), QStringList({"inside"}));
    EXPECT_EQ(ThreadCount(), threads);
}

TEST(PngWriter, AWriteTheDiskRefusesGivesItsReasonOnceEveryThreadHasEnded)
{
    const QImage picture = Sample(1501, 701, Kind::Translucent);
    const int threads = ThreadCount();
    try {
        // On Linux /dev/full opens for writing but answers writes with ENOSPC, so the error comes
        // from the write and not from the open.
        fw::WritePng(picture, "/dev/full", 1);
        ADD_FAILURE() << "no exception";
    } catch (const fw::IOException &error) {
        EXPECT_EQ(error.ErrorNumber, ENOSPC);
        EXPECT_FALSE(error.Message.isEmpty());
    }
    EXPECT_EQ(ThreadCount(), threads);
}
