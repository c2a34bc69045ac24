/*
 * These tests turn sample pictures into GIF documents with GifDocumentFor, write them with
 * SaveAsGIFMBS and check what lands on disk. The written photo goes through two decoders: ReadGif
 * uses giflib for tables, the interlace flag and raw indexes, while Qt's reader supplies the
 * colours that the two difference helpers compare with the source. The failure tests need the log
 * capture started before the refused call and taken before it is stopped, since they count the
 * "GIF: " lines. They also list the folder afterwards, so a partial file left behind fails them.
 */
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/pictures/GifDocument.h"
#include "framework/pictures/GifMBS.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/WriterTestSupport.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <set>

namespace {
// What giflib reads back: the first image's rows (de-interlaced by DGifSlurp) and its tables.
struct GifContents {
    // Stays false unless the file opened, decoded without error and held at least one image; the
    // other fields then keep their zero defaults, so tests assert on this one first.
    bool read = false;
    int width = 0, height = 0, globalColors = 0, localColors = 0, images = 0, colorResolution = 0;
    bool interlaced = false;
    QByteArray indexes;
};

GifContents ReadGif(const QString &path)
{
    GifContents out;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif)
        return out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage &image = gif->SavedImages[0];
        out.read = true;
        out.width = gif->SWidth;
        out.height = gif->SHeight;
        out.colorResolution = gif->SColorResolution;
        // The colour map pointers are null when the file carries no such table, which is reported
        // here as 0 colours.
        out.globalColors = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
        out.localColors = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap->ColorCount : 0;
        out.images = gif->ImageCount;
        out.interlaced = image.ImageDesc.Interlace;
        // This constructor copies the bytes. That matters because DGifCloseFile below frees the
        // saved images, RasterBits included. There is one byte per pixel, so the length is width
        // times height.
        out.indexes = QByteArray(reinterpret_cast<const char *>(image.RasterBits),
                                 image.ImageDesc.Width * image.ImageDesc.Height);
    }
    // Also reached when decoding failed, so a handle that was opened is closed on that path too.
    DGifCloseFile(gif, &error);
    return out;
}

// Mean absolute difference per channel after a 5x5 box blur of both: dithering noise averages
// out, a wrong palette or a shifted row does not.
double BlurredDifference(const QImage &a, const QImage &b)
{
    // Radius 2 gives a window of 5 by 5, the 25 that the sums are divided by. Both loops stay 2
    // pixels away from the edges so the window never leaves the image. The images need sides of at
    // least 5 pixels, or no sample is taken and the division is 0 by 0, and b must be at least as
    // large as a.
    const int radius = 2;
    double total = 0;
    int samples = 0;
    for (int y = radius; y < a.height() - radius; y += 3)
        for (int x = radius; x < a.width() - radius; x += 3) {
            // Row 0 sums a, row 1 sums b. The absolute value is taken only after summing, so a
            // pixel 10 too bright and another 10 too dark in the same window cancel out.
            double sum[2][3] = {};
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const QRgb pa = a.pixel(x + dx, y + dy), pb = b.pixel(x + dx, y + dy);
                    sum[0][0] += qRed(pa), sum[0][1] += qGreen(pa), sum[0][2] += qBlue(pa);
                    sum[1][0] += qRed(pb), sum[1][1] += qGreen(pb), sum[1][2] += qBlue(pb);
                }
            for (int c = 0; c < 3; ++c)
                total += std::abs(sum[0][c] - sum[1][c]) / 25.0;
            samples += 3;
        }
    return total / samples;
}

// Takes the absolute value pixel by pixel, so errors of opposite sign add up instead of cancelling
// and dithering noise counts in full. Dividing by 3 channels times the pixel count gives a mean on
// the 0 to 255 scale. Both images must have the same size.
double PlainDifference(const QImage &a, const QImage &b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            total +=
                std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb)) + std::abs(qBlue(pa) - qBlue(pb));
        }
    return total / (3.0 * a.width() * a.height());
}
} // namespace

TEST(Gif, PhotoLikeGradientComesBackInterlacedWith256ColoursAndCloseToTheSource)
{
    QTemporaryDir folder;
    const fw::PictureRef picture = PhotoLikePicture(257, 203); // odd sizes exercise every interlace pass
    const fw::GIFMBS gif = fw::GifDocumentFor(*picture);
    const fw::FolderItemRef file = FileIn(folder, "photo.gif");
    ASSERT_TRUE(fw::SaveAsGIFMBS(file, gif));

    const GifContents back = ReadGif(file->NativePath());
    ASSERT_TRUE(back.read);
    EXPECT_EQ(back.width, 257);
    EXPECT_EQ(back.height, 203);
    EXPECT_EQ(back.images, 1);
    EXPECT_TRUE(back.interlaced);
    EXPECT_EQ(back.globalColors, 256);
    EXPECT_EQ(back.localColors, 256);
    EXPECT_EQ(back.colorResolution, 8);
    EXPECT_EQ(back.indexes, gif.Blocks()[0]->Picture->Data); // rows in their places

    QImageReader reader(file->NativePath());
    EXPECT_EQ(reader.format(), "gif");
    const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), QSize(257, 203));
    std::set<QRgb> colors;
    for (int y = 0; y < decoded.height(); ++y)
        for (int x = 0; x < decoded.width(); ++x)
            colors.insert(decoded.pixel(x, y));
    EXPECT_LE(colors.size(), 256u);
    EXPECT_GT(colors.size(), 128u); // a photo uses most of the palette
    // The two limits work as a pair: single pixels may be off by almost 8 levels on average
    // because of dithering, but local averages must agree within 2.
    EXPECT_LT(PlainDifference(decoded, picture->Image()), 8.0);
    EXPECT_LT(BlurredDifference(decoded, picture->Image()), 2.0);

    EXPECT_EQ(PermissionsOf(file->NativePath()), UsualPermissions()); // not giflib's 0600
    EXPECT_EQ(MimeTypeOf(file->NativePath()), "image/gif");
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"photo.gif"}));
}

TEST(Gif, FewColoursAreKeptExactlyAndTransparencyTurnsWhite)
{
    QTemporaryDir folder;
    const fw::PictureRef picture = HalfTransparentPicture(31, 9);
    const fw::FolderItemRef file = FileIn(folder, "flat.gif");
    ASSERT_TRUE(fw::SaveAsGIFMBS(file, fw::GifDocumentFor(*picture)));
    const QImage back = QImage(file->NativePath()).convertToFormat(QImage::Format_RGB32);
    // The width of 31 is odd, so the red half is columns 0 to 14 and the transparent half columns
    // 15 to 30. ASSERT stops at the first wrong pixel instead of reporting up to 279 of them.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 31; ++x)
            ASSERT_EQ(back.pixel(x, y), x < 15 ? qRgb(255, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
}

TEST(Gif, IncompleteDocumentsAreRefusedAndLeaveNoFile)
{
    QTemporaryDir folder;
    const fw::PictureRef picture = PhotoLikePicture(16, 16);
    // Done before the capture starts, so this call cannot affect the count of log lines below. A
    // null file throws, whereas the incomplete documents below make the function return false.
    EXPECT_THROW(fw::SaveAsGIFMBS(nullptr, fw::GifDocumentFor(*picture)), fw::NilObjectException);

    fw::System::StartLogCapture();
    // Each case builds a fresh document and spoils one part of it, so a refusal can only come from
    // that part.
    fw::GIFMBS noScreen = fw::GifDocumentFor(*picture);
    noScreen.Screen = nullptr;
    EXPECT_FALSE(fw::SaveAsGIFMBS(FileIn(folder, "a.gif"), noScreen));

    fw::GIFMBS shortData = fw::GifDocumentFor(*picture);
    // 16 by 16 pixels need 256 indexes; 255 remain.
    shortData.Blocks()[0]->Picture->Data.chop(1);
    EXPECT_FALSE(fw::SaveAsGIFMBS(FileIn(folder, "b.gif"), shortData));

    fw::GIFMBS noImage;
    noImage.Screen = fw::GifDocumentFor(*picture).Screen;
    EXPECT_FALSE(fw::SaveAsGIFMBS(FileIn(folder, "c.gif"), noImage));

    // A regular file stands where d.gif would need a folder, so this document is complete and the
    // failure comes from the path.
    MakeFileAt(folder.filePath("plain"));
    EXPECT_FALSE(fw::SaveAsGIFMBS(FileIn(folder, "plain/d.gif"), fw::GifDocumentFor(*picture)));
    const QStringList log = fw::System::TakeLogCapture();
    fw::System::StopLogCapture();

    // One line for each of the four refusals: no screen, short data, no image, unusable path. The
    // whole log is printed if the count differs.
    EXPECT_EQ(log.filter("GIF: ").size(), 4) << log.join('\n').toStdString();
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"plain"}));
}

TEST(Gif, WriteBrokenOffHalfWayLeavesNoFile)
{
    QTemporaryDir folder;
    const fw::GIFMBS gif = fw::GifDocumentFor(*PhotoLikePicture(600, 600));
    fw::System::StartLogCapture();
    // Declared outside the block so that the result outlives the limit, and true at first so that
    // only the call can turn it false.
    bool saved = true;
    {
        // The picture has 360,000 pixels, far more than fits in 32,768 bytes here, so writing
        // starts and then fails part of the way. The block ends the limit's lifetime before the
        // log and the folder are examined.
        const FileSizeLimit limit(32 * 1024);
        saved = fw::SaveAsGIFMBS(FileIn(folder, "big.gif"), gif);
    }
    const QStringList log = fw::System::TakeLogCapture();
    fw::System::StopLogCapture();
    EXPECT_FALSE(saved);
    EXPECT_EQ(log.filter("GIF: ").size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}

TEST(GifPalette, CountAndEntriesAreBounded)
{
    fw::GifPaletteMBS palette;
    palette.SetCount(256);
    // Red gives access to the stored entry itself, so it can be assigned to. 255 is the last valid
    // index at the full count of 256, and an entry that was not set reads 0.
    palette.Red(255) = 7;
    EXPECT_EQ(palette.Red(255), 7);
    EXPECT_EQ(palette.Green(0), 0);
    EXPECT_THROW(palette.Blue(256), fw::OutOfBoundsException);
    EXPECT_THROW(palette.Red(-1), fw::OutOfBoundsException);
    EXPECT_THROW(palette.SetCount(257), fw::OutOfBoundsException);
}
