// The logo box's own marks as a control paints them, at the screen's resolution.
#include "overlays/PicBox.h"
#include "tests/overlays/OverlayFixture.h"

#include <QPainter>

namespace {

using PicBoxPaint = OverlayFixture;

} // namespace

// The "×" at size 18 is 18 pixels high on a control too (it was 24, and half of it was cut off):
// all of its ink lies inside the box's 100 x 100 and in the close zone at its upper right.
TEST_F(PicBoxPaint, TheCloseMarkIsWholeInsideTheBox)
{
    auto *box = AddBox<PicBox>("PicBox1", 34, 38, 100, 100);
    // Painted as its paint event would, on a 96 dpi device with room all round, so that ink
    // outside the box shows instead of being cut off.
    constexpr int margin = 20;
    QImage device(100 + 2 * margin, 100 + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    device.fill(Qt::transparent);
    ASSERT_EQ(device.logicalDpiY(), 96);
    {
        QPainter painter(&device);
        painter.translate(margin, margin);
        fw::Graphics g(&painter, 100, 100);
        box->Event_Paint(g, {});
    }
    const QRect box100(margin, margin, 100, 100);
    EXPECT_TRUE(box100.contains(InkBounds(device)));

    // The mark alone: the corner inside the frame line, left of the frame's right column.
    const QRect corner(margin + 100 - PicBox::CloseMarkSize - 2, margin + 1, PicBox::CloseMarkSize + 1,
                       PicBox::CloseMarkSize + 1);
    const QRect mark = InkBounds(device.copy(corner)).translated(corner.topLeft() - box100.topLeft());
    EXPECT_GE(mark.left(), 100 - PicBox::CloseMarkSize);
    EXPECT_LE(mark.bottom(), PicBox::CloseMarkSize);
    EXPECT_GE(mark.height(), 9); // a whole mark of an 18-pixel font, not a sliver
}
