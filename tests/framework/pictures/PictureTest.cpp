#include "framework/pictures/Picture.h"
#include "framework/core/Exceptions.h"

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
