/*
 * Draws the round shapes through painter callbacks on a PaintedWidget, which read the control's
 * public fields at each paint, while the placard leaves its look to a styled QFrame.
 */
#include "framework/controls/Shapes.h"

#include "framework/controls/PaintedWidget.h"

#include <QFrame>
#include <QPainter>

namespace fw {
namespace {

// The pen runs inside the shape's box, as a border does.
QRectF InsideBorder(const QRect &box, int borderWidth)
{
    // A pen is centred on its path, so the path moves in by half its width: with border 4 in a box
    // 100 wide it runs from 2 to 98, and the ink covers 0 to 100.
    const double half = std::max(0, borderWidth) / 2.0;
    return QRectF(box).adjusted(half, half, -half, -half);
}

void UseBorderAndFill(QPainter &painter, const QColor &border, int width, const QColor &fill)
{
    // Qt draws a pen of width 0 as a one-pixel line, so no border needs NoPen.
    painter.setPen(width > 0 ? QPen(border, width) : QPen(Qt::NoPen));
    painter.setBrush(fill);
}

} // namespace

RoundRectangle::RoundRectangle() : RectControl(new PaintedWidget)
{
    static_cast<PaintedWidget *>(Widget())->SetPainter(SignalContext(), [this](QPainter &painter, const QRect &box) {
        UseBorderAndFill(painter, BorderColor, BorderWidth, FillColor);
        // Qt takes radii, and the fields hold full diameters: 10 gives 5.
        painter.drawRoundedRect(InsideBorder(box, BorderWidth), OvalWidth / 2.0, OvalHeight / 2.0);
    });
}

Oval::Oval() : RectControl(new PaintedWidget)
{
    static_cast<PaintedWidget *>(Widget())->SetPainter(SignalContext(), [this](QPainter &painter, const QRect &box) {
        UseBorderAndFill(painter, BorderColor, BorderWidth, FillColor);
        painter.drawEllipse(InsideBorder(box, BorderWidth));
    });
}

Placard::Placard() : RectControl(new QFrame)
{
    auto *frame = static_cast<QFrame *>(Widget());
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    frame->setAutoFillBackground(true);
}

} // namespace fw
