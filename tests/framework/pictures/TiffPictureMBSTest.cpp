/*
 * Runs the TIFF writer through its sequence of Create, setting Pict, WriteRGB and Close, then
 * opens the result with libtiff itself to check tags, strips and pixels. ReadTiff copies a file
 * into a TiffContents, from which PixelAt picks single pixels. The failing cases look at the
 * folder afterwards: a write that did not succeed must leave neither a new file nor a changed old
 * one.
 */
#include "framework/pictures/TiffPictureMBS.h"
#include "framework/core/System.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/WriterTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <vector>

namespace {
struct TiffContents {
    uint32_t width = 0, height = 0;
    uint16_t samples = 0, bits = 0, photometric = 0;
    std::vector<uint8_t> pixels; // RGB rows
};

// A file that can't be opened gives zeros, and one that isn't three 8-bit samples a pixel gives
// its tags but no pixels. Callers therefore check pixels before they use PixelAt.
TiffContents ReadTiff(const QString &path)
{
    TiffContents out;
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tiff)
        return out;
    // TIFFGetField stores through untyped pointers, so each field must have the width libtiff uses
    // for its tag: 32 bits for the two sizes, 16 for the other three. A narrower field would be
    // written past its end.
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &out.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &out.height);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &out.samples);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &out.bits);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &out.photometric);
    // The buffer holds width x 3 bytes a row, which fits only this layout; a scanline with more
    // samples or bits would run over the row.
    if (out.samples == 3 && out.bits == 8) {
        // The cast makes the whole product size_t, so it can't wrap at 32 bits. 301 x 77 pixels
        // take 69,531 bytes.
        out.pixels.resize(size_t(out.width) * out.height * 3);
        for (uint32_t y = 0; y < out.height; ++y)
            TIFFReadScanline(tiff, out.pixels.data() + size_t(y) * out.width * 3, y, 0);
    }
    TIFFClose(tiff);
    return out;
}

QRgb PixelAt(const TiffContents &tiff, int x, int y)
{
    // Rows lie end to end without padding: in a picture 301 wide, (150, 38) starts at (38 x 301 +
    // 150) x 3 = 34,764. Nothing checks the range, so x and y must lie inside a picture whose
    // pixels were read.
    const uint8_t *p = tiff.pixels.data() + (size_t(y) * tiff.width + size_t(x)) * 3;
    return qRgb(p[0], p[1], p[2]);
}
} // namespace

TEST(TiffPictureMBS, WritesThreeSampleRgbThatReadsBackExactly)
{
    QTemporaryDir folder;
    const fw::PictureRef picture = PhotoLikePicture(301, 77);
    const fw::FolderItemRef file = FileIn(folder, "photo.tiff");
    fw::TiffPictureMBS writer;
    ASSERT_TRUE(writer.Create(file));
    writer.Pict = picture;
    ASSERT_TRUE(writer.WriteRGB());
    writer.Close();

    const TiffContents back = ReadTiff(file->NativePath());
    EXPECT_EQ(back.width, 301u);
    EXPECT_EQ(back.height, 77u);
    EXPECT_EQ(back.samples, 3);
    EXPECT_EQ(back.bits, 8);
    EXPECT_EQ(back.photometric, PHOTOMETRIC_RGB);
    ASSERT_FALSE(back.pixels.empty());
    // First, middle and last row and column. PixelAt returns alpha 255, so the source pixel's
    // alpha is forced to 255 before the comparison.
    for (int y : {0, 38, 76})
        for (int x : {0, 150, 300})
            EXPECT_EQ(PixelAt(back, x, y), picture->Image().pixel(x, y) | 0xFF000000u) << x << "," << y;
    EXPECT_EQ(PermissionsOf(file->NativePath()), UsualPermissions());
    EXPECT_EQ(MimeTypeOf(file->NativePath()), "image/tiff");
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"photo.tiff"}));
}

// One row a strip makes thousands of strips in a photo, each an offset that ExifTool rewrites
// when it stamps the file: strips hold many rows, up to about a megabyte.
TEST(TiffPictureMBS, StripsHoldManyRowsUpToAboutAMegabyte)
{
    QTemporaryDir folder;
    // 1,048,576 / 18,000 gives 58 rows for the picture 6000 wide, so 400 rows make 7 strips, the
    // last of 52 rows. At 301 wide 1161 rows would fit, so all 77 go into one strip. The third
    // case expects 10 rows, which holds for a MaxSide from 31,776 to 34,952; a change beyond that
    // needs new numbers here.
    struct Case {
        int width, height;
        uint32_t rowsPerStrip, strips;
    };
    // 1 MiB / (width x 3) rows a strip, never more rows than the picture has.
    for (const Case c : {Case{6000, 400, 58, 7}, Case{301, 77, 77, 1}, Case{fw::Picture::MaxSide, 40, 10, 4}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const fw::PictureRef picture = PhotoLikePicture(c.width, c.height);
        const fw::FolderItemRef file = FileIn(folder, "strips.tiff");
        fw::TiffPictureMBS writer;
        ASSERT_TRUE(writer.Create(file));
        writer.Pict = picture;
        ASSERT_TRUE(writer.WriteRGB());
        writer.Close();

        // "c": the strips as written, not a single strip chopped up for reading.
        TIFF *tiff = TIFFOpen(QFile::encodeName(file->NativePath()).constData(), "rc");
        ASSERT_NE(tiff, nullptr);
        uint32_t rowsPerStrip = 0;
        TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        EXPECT_EQ(rowsPerStrip, c.rowsPerStrip);
        EXPECT_EQ(TIFFNumberOfStrips(tiff), c.strips);
        EXPECT_LE(TIFFStripSize(tiff), 1 << 20);
        TIFFClose(tiff);

        // The same pixels, the last strip short or not.
        const TiffContents back = ReadTiff(file->NativePath());
        // The size is checked first because PixelAt reads without a range check.
        ASSERT_EQ(back.pixels.size(), size_t(c.width) * size_t(c.height) * 3);
        for (int y : {0, c.height / 2, c.height - 1})
            for (int x : {0, c.width / 2, c.width - 1})
                EXPECT_EQ(PixelAt(back, x, y), picture->Image().pixel(x, y) | 0xFF000000u) << x << "," << y;
    }
}

TEST(TiffPictureMBS, TransparentAreasBecomeWhite)
{
    QTemporaryDir folder;
    const fw::FolderItemRef file = FileIn(folder, "half.tif");
    fw::TiffPictureMBS writer;
    ASSERT_TRUE(writer.Create(file));
    writer.Pict = HalfTransparentPicture(20, 4);
    ASSERT_TRUE(writer.WriteRGB());
    writer.Close();
    const TiffContents back = ReadTiff(file->NativePath());
    ASSERT_FALSE(back.pixels.empty());
    // The file has no alpha channel, so transparency must be settled when writing: the opaque part
    // stays red and the transparent part comes out white, not black or its hidden colour.
    EXPECT_EQ(PixelAt(back, 2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(PixelAt(back, 15, 2), qRgb(255, 255, 255));
}

TEST(TiffPictureMBS, CreateRefusesWhatCannotBeWritten)
{
    QTemporaryDir folder;
    fw::TiffPictureMBS writer;
    EXPECT_FALSE(writer.Create(nullptr));
    MakeFileAt(folder.filePath("plain"));
    // A plain file stands where the path needs a folder, so no file can be created below it.
    EXPECT_FALSE(writer.Create(FileIn(folder, "plain/x.tiff")));
    EXPECT_FALSE(writer.WriteRGB()); // nothing created
    // Close has to cope with a writer that never got a file.
    writer.Close();
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"plain"}));
}

TEST(TiffPictureMBS, FailedWritesLeaveNoFile)
{
    QTemporaryDir folder;
    // No picture set.
    {
        // Each writer has a block of its own, so it is destroyed before the next case and before
        // the folder is listed.
        fw::TiffPictureMBS writer;
        ASSERT_TRUE(writer.Create(FileIn(folder, "empty.tiff")));
        EXPECT_FALSE(writer.WriteRGB());
        writer.Close();
    }
    // Closed without writing.
    {
        fw::TiffPictureMBS writer;
        ASSERT_TRUE(writer.Create(FileIn(folder, "unwritten.tiff")));
        writer.Close();
    }
    // A folder stands where the file should go.
    QDir(folder.path()).mkdir("taken.tiff");
    {
        fw::TiffPictureMBS writer;
        // Create succeeds although a folder has the name; the failure shows only in WriteRGB, so a
        // caller must check both results.
        ASSERT_TRUE(writer.Create(FileIn(folder, "taken.tiff")));
        writer.Pict = PhotoLikePicture(10, 10);
        EXPECT_FALSE(writer.WriteRGB());
        writer.Close();
    }
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"taken.tiff"}));
    EXPECT_TRUE(FilesIn(folder.filePath("taken.tiff")).isEmpty());
}

TEST(TiffPictureMBS, WriteBrokenOffHalfWayLeavesTheOldFileAndLogsLibtiff)
{
    QTemporaryDir folder;
    const fw::FolderItemRef file = FileIn(folder, "big.tiff");
    QFile old(file->NativePath());
    old.open(QIODevice::WriteOnly);
    old.write("previous contents");
    old.close();

    fw::System::StartLogCapture();
    // Starts as true, so the check below can pass only on the answer of WriteRGB itself.
    bool written = true;
    {
        // The pixels need 400 x 400 x 3 = 480,000 bytes against a limit of 65,536, so the write
        // breaks off after it has begun. The block ends the limit and the writer before the log is
        // taken and the old file is read.
        const FileSizeLimit limit(64 * 1024);
        fw::TiffPictureMBS writer;
        ASSERT_TRUE(writer.Create(file));
        writer.Pict = PhotoLikePicture(400, 400); // 480 KB of pixels
        written = writer.WriteRGB();
        writer.Close();
    }
    const QStringList log = fw::System::TakeLogCapture();
    fw::System::StopLogCapture();

    EXPECT_FALSE(written);
    EXPECT_FALSE(log.filter("TIFF error").isEmpty()) << log.join('\n').toStdString();
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"big.tiff"}));
    QFile kept(file->NativePath());
    kept.open(QIODevice::ReadOnly);
    EXPECT_EQ(kept.readAll(), QByteArray("previous contents"));
}
