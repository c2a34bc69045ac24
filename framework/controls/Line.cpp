/*
 * Draws a straight line on a PaintedWidget and keeps the control's box large enough for it. The
 * setters for ends, pen width and bounds store their value and go through Fit, which grows the box
 * where needed and asks for a repaint. The painter reads the fields when it runs, so they need no
 * copying to the widget.
 */
#include "framework/controls/Line.h"

#include "framework/controls/PaintedWidget.h"
#include "framework/core/Text.h"

#include <QPainter>
#include <cmath>

namespace fw {

Line::Line() : RectControl(new PaintedWidget)
{
    // Mouse events pass to what lies beneath, as the box can cover far more than the line.
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<PaintedWidget *>(Widget())->SetPainter(SignalContext(), [this](QPainter &painter, const QRect &) {
        // Qt draws a pen of width 0 as a one-pixel line, so no width has to mean no drawing.
        if (borderWidth_ <= 0)
            return;
        painter.setPen(QPen(borderColor_, borderWidth_, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x1_, y1_), QPointF(x2_, y2_));
    });
}

void Line::SetX1(double x)
{
    x1_ = x;
    Fit();
}
void Line::SetY1(double y)
{
    y1_ = y;
    Fit();
}
void Line::SetX2(double x)
{
    x2_ = x;
    Fit();
}
void Line::SetY2(double y)
{
    y2_ = y;
    Fit();
}

void Line::SetBorderWidth(int width)
{
    borderWidth_ = width;
    Fit();
}

void Line::SetBorderColor(const QColor &color)
{
    borderColor_ = color;
    // Colour does not alter the space needed, so a repaint is enough.
    Invalidate();
}

void Line::SetBounds(int left, int top, int width, int height)
{
    RectControl::SetBounds(left, top, width, height);
    Fit();
}

void Line::Fit()
{
    // Wide enough for both ends and half the pen beyond them.
    const double reach = std::max(0, borderWidth_) / 2.0;
    const int right = ToInt(std::ceil(std::max(x1_, x2_) + reach));
    const int bottom = ToInt(std::ceil(std::max(y1_, y2_) + reach));
    if (right > Width() || bottom > Height())
        RectControl::SetBounds(Left(), Top(), std::max(Width(), right), std::max(Height(), bottom));
    Invalidate();
}

} // namespace fw
