#include "framework/pictures/Picture.h"
#include "framework/core/Exceptions.h"
#include "tests/support/TestMemory.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PictureFlatten, LaysEveryKindOfPixelOntoWhite)
{
    struct Case {
        QImage::Format format;
        QRgb pixel;
        int transparentFlag;
        QRgb flattened;
    };
    const Case cases[] = {
        {QImage::Format_ARGB32_Premultiplied, qRgba(10, 20, 30, 255), 0, qRgb(10, 20, 30)},
        {QImage::Format_ARGB32_Premultiplied, qRgba(0, 0, 0, 0), 0, qRgb(255, 255, 255)},
        {QImage::Format_ARGB32_Premultiplied, qRgba(0, 0, 0, 128), 0, qRgb(127, 127, 127)},   // half black
        {QImage::Format_ARGB32_Premultiplied, qRgba(128, 0, 0, 128), 0, qRgb(255, 127, 127)}, // half red
        {QImage::Format_ARGB32, qRgba(255, 0, 0, 128), 0, qRgb(255, 127, 127)},
        {QImage::Format_RGB32, qRgb(255, 255, 255), 1, qRgb(255, 255, 255)}, // white-is-transparent stays white
        {QImage::Format_RGB32, qRgb(1, 2, 3), 1, qRgb(1, 2, 3)},
    };
    for (const Case &c : cases) {
        QImage image(3, 2, c.format);
        image.fill(Qt::transparent);
        image.setPixel(1, 1, c.pixel);
        fw::Picture picture(image);
        picture.Transparent = c.transparentFlag;
        const QImage flat = picture.FlattenedOntoWhite();
        EXPECT_EQ(flat.format(), QImage::Format_RGB32);
        const QRgb got = flat.pixel(1, 1);
        EXPECT_NEAR(qRed(got), qRed(c.flattened), 1) << std::hex << c.pixel;
        EXPECT_NEAR(qGreen(got), qGreen(c.flattened), 1) << std::hex << c.pixel;
        EXPECT_NEAR(qBlue(got), qBlue(c.flattened), 1) << std::hex << c.pixel;
    }
}

TEST(Picture, SidesOutside1To32767AreRefused)
{
    struct Case {
        int width, height;
    };
    const Case cases[] = {{0, 10}, {10, 0}, {-1, 5}, {32768, 1}, {1, 32768}};
    for (const Case &c : cases) {
        EXPECT_THROW(fw::Picture(c.width, c.height), fw::OutOfBoundsException) << c.width << "x" << c.height;
        EXPECT_THROW(fw::Picture(c.width, c.height, 32), fw::OutOfBoundsException) << c.width << "x" << c.height;
    }
    EXPECT_THROW(fw::Picture{QImage()}, fw::OutOfBoundsException);
    EXPECT_NO_THROW(fw::Picture(1, 1));
}

TEST(Picture, IsOpaqueFindsOneTranslucentPixelAnywhere)
{
    // Odd widths leave pixels past the last whole vector of a row.
    for (const QSize size : {QSize(1, 1), QSize(37, 5), QSize(64, 3)}) {
        fw::Picture picture(size.width(), size.height());
        picture.Image().fill(qRgba(10, 20, 30, 255));
        EXPECT_TRUE(picture.IsOpaque());
        for (const QPoint at :
             {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1), QPoint(size.width() / 2, 0)}) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << "x" << size.height() << " at " << at.x() << "," << at.y());
            picture.Image().setPixel(at, qRgba(10, 20, 30, 254));
            EXPECT_FALSE(picture.IsOpaque());
            picture.Image().setPixel(at, qRgba(10, 20, 30, 255));
        }
    }
    EXPECT_TRUE(fw::Picture(4, 4, 32).IsOpaque()); // no alpha channel
}

// A batch decodes each picture into the pixels of one before it: that must give what opening
// the file afresh gives, and never touch a picture still in use.
TEST(Picture, OpeningIntoAKeptPictureGivesWhatAFreshOpeningGives)
{
    QTemporaryDir folder;
    auto write = [&](const QString &name, QRgb colour, int dotsPerMeter, const QString &comment) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        if (!comment.isEmpty())
            image.setText("Description", comment);
        EXPECT_TRUE(image.save(folder.filePath(name), "JPEG"));
        return fw::FolderItem(folder.filePath(name));
    };
    const fw::FolderItem plain = write("plain.jpg", qRgb(200, 10, 10), 11811, {});
    const fw::FolderItem other = write("other.jpg", qRgb(10, 200, 10), 2835, {});
    const fw::FolderItem described = write("described.jpg", qRgb(10, 10, 200), 3780, "first");

    auto same = [](const fw::Picture &a, const fw::Picture &b) {
        return a.Image() == b.Image() && a.Image().dotsPerMeterX() == b.Image().dotsPerMeterX() &&
               a.Image().textKeys() == b.Image().textKeys() && a.Image().colorSpace() == b.Image().colorSpace();
    };

    // Reused: the same pixels, nothing of the earlier picture left.
    fw::PictureRef kept = fw::Picture::Open(plain);
    const uchar *pixels = kept->Image().constBits();
    fw::Picture::TakeAsAlphaPicture(kept); // as the batch's output, in place
    fw::PictureRef opened = fw::Picture::Open(other, std::move(kept));
    EXPECT_EQ(opened->Image().constBits(), pixels);
    EXPECT_TRUE(same(*opened, *fw::Picture::Open(other)));

    // Not reused: a picture someone else holds, or one whose text would stay on the pixels.
    const fw::PictureRef held = fw::Picture::Open(plain);
    const QImage before = held->Image().copy();
    EXPECT_TRUE(same(*fw::Picture::Open(other, held), *fw::Picture::Open(other)));
    EXPECT_TRUE(held->Image() == before);
    fw::PictureRef withText = fw::Picture::Open(described);
    ASSERT_EQ(withText->Image().text("Description"), "first");
    EXPECT_TRUE(same(*fw::Picture::Open(other, std::move(withText)), *fw::Picture::Open(other)));
}

// Kept memory serves any picture that fits in it, for as long as it is kept: decoded into it,
// taken as the output picture within it, and kept again for a picture between the two sizes.
// It lives as long as anything still shows its pixels, and is never written while it does.
TEST(Picture, KeptMemoryServesEveryPictureThatFitsAndLivesWhileItsPixelsAreHeld)
{
    QTemporaryDir folder;
    // PNGs with translucent pixels: taken as the output picture, they are converted.
    auto write = [&](const QString &name, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, (x + y) % 256, (x * y) % 256));
        EXPECT_TRUE(image.save(folder.filePath(name), "PNG"));
        return fw::FolderItem(folder.filePath(name));
    };
    const fw::FolderItem small = write("small.png", 120, 80);
    const fw::FolderItem middle = write("middle.png", 250, 150);

    TestMemory memory;
    fw::PictureRef opened = fw::Picture::Open(small, PictureOver(memory, QSize(300, 200)));
    EXPECT_TRUE(memory.Holds(*opened));
    EXPECT_TRUE(opened->Image() == fw::Picture::Open(small)->Image());
    opened = fw::Picture::TakeAsAlphaPicture(std::move(opened));
    EXPECT_TRUE(memory.Holds(*opened));
    EXPECT_TRUE(opened->Image() == fw::Picture::TakeAsAlphaPicture(fw::Picture::Open(small))->Image());
    // Larger than the small picture, smaller than the memory it lies in.
    opened = fw::Picture::Open(middle, std::move(opened));
    EXPECT_TRUE(memory.Holds(*opened));
    const QImage expected = fw::Picture::Open(middle)->Image();
    EXPECT_TRUE(opened->Image() == expected);

    // Pixels still held elsewhere keep their memory, which no later picture is decoded into.
    QImage held = opened->Image();
    const fw::PictureRef next = fw::Picture::Open(small, std::move(opened));
    EXPECT_FALSE(memory.Holds(*next));
    EXPECT_TRUE(held == expected);
    EXPECT_FALSE(memory.released);
    held = QImage();
    EXPECT_TRUE(memory.released);
}
