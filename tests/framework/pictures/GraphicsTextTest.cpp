// Text sizes of the graphics are pixels on every device: a picture (72 dpi) and a control's
// paint device at the screen's resolution alike.
#include "framework/pictures/Graphics.h"
#include "framework/pictures/Picture.h"

#include "tests/support/InkBounds.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct Drawn {
    QRect ink;
    double width;
};

Drawn DrawH(fw::Graphics &g, QImage &image)
{
    g.TextFont = QStringLiteral("DejaVu Sans");
    g.TextSize = 100;
    g.DrawString(QStringLiteral("H"), 10, 110);
    return {InkBounds(image), g.StringWidth(QStringLiteral("H"))};
}

} // namespace

TEST(GraphicsText, ASizeIsThePixelsOnEveryDevice)
{
    // A capital H of DejaVu Sans is 0.729 of its size high and 0.752 wide in advance.
    fw::Picture picture(200, 150);
    const Drawn onPicture = DrawH(picture.Graphics(), picture.Image());
    EXPECT_NEAR(onPicture.ink.height(), 73, 2);
    EXPECT_NEAR(onPicture.width, 75, 2);

    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        QImage device(200, 150, QImage::Format_ARGB32_Premultiplied);
        device.fill(Qt::transparent);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        QPainter painter(&device);
        fw::Graphics g(&painter, device.width(), device.height());
        const Drawn onDevice = DrawH(g, device);
        painter.end();
        EXPECT_EQ(onDevice.ink, onPicture.ink);
        EXPECT_DOUBLE_EQ(onDevice.width, onPicture.width);
    }
}
