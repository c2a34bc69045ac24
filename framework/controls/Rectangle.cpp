/*
 * Paints a filled box with a two-coloured border from the owner's public fields, read at each
 * paint, so a changed field shows at the next one.
 */
#include "framework/controls/Rectangle.h"

#include <QPainter>
#include <QWidget>

namespace fw {
namespace {
class RectangleWidget : public QWidget {
public:
    Rectangle *owner = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!owner)
            return;
        QPainter painter(this);
        const int w = width(), h = height();
        // A 10 by 4 box with BorderWidth 6 gets b = 4; a negative width gives no border.
        const int b = std::clamp(owner->BorderWidth, 0, std::min(w, h));
        painter.fillRect(rect(), owner->FillColor);
        if (b == 0)
            return;
        painter.fillRect(0, 0, w, b, owner->TopLeftColor);
        painter.fillRect(0, 0, b, h, owner->TopLeftColor);
        // Drawn last, so these bands take the top right and bottom left corners.
        painter.fillRect(0, h - b, w, b, owner->BottomRightColor);
        painter.fillRect(w - b, 0, b, h, owner->BottomRightColor);
    }
};
} // namespace

Rectangle::Rectangle() : RectControl(new RectangleWidget) { static_cast<RectangleWidget *>(Widget())->owner = this; }

Rectangle::~Rectangle()
{
    // A widget that outlives the control then paints nothing instead of reading a destroyed owner.
    if (Widget())
        static_cast<RectangleWidget *>(Widget())->owner = nullptr;
}

} // namespace fw
