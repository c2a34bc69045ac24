/*
 * Draws shapes, text and pictures with QPainter, either onto a picture's image or through a
 * painter borrowed from a paint event. The drawing methods pass a lambda to Paint, which picks the
 * painter and runs the lambda before it returns, so the lambdas can capture arguments by
 * reference. Colour and text settings are read at each call, so a change affects later drawing
 * only. Text is drawn and measured with what Font builds, which depends on the resolution of
 * Device.
 */
#include "framework/pictures/Graphics.h"

#include "framework/pictures/Picture.h"

#include <QFontMetricsF>
#include <QPainter>

namespace fw {

Graphics::Graphics(Picture *target) : target_(target) {}
Graphics::Graphics(QPainter *painter, int width, int height) : painter_(painter), width_(width), height_(height) {}

int Graphics::Width() const { return target_ ? target_->Width() : width_; }
int Graphics::Height() const { return target_ ? target_->Height() : height_; }

QPaintDevice *Graphics::Device() const
{
    if (target_)
        return &target_->Image();
    return painter_ ? painter_->device() : nullptr;
}

QFont Graphics::Font() const
{
    QFont font;
    if (!TextFont.isEmpty() && TextFont != QStringLiteral("System") && TextFont != QStringLiteral("SmallSystem"))
        font.setFamily(TextFont);
    // Sizes are pixels: a point is a pixel on a picture (72 dpi), and a control paints at the
    // screen's resolution, where the size is given in the points that make as many pixels.
    const QPaintDevice *device = Device();
    // At 96 dpi a TextSize of 16 becomes 16 * 72 / 96 = 12 points, which is 16 pixels again.
    // Without a device, 72 makes points equal pixels.
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    if (TextSize > 0)
        font.setPointSizeF(TextSize * 72.0 / dpi);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

void Graphics::Paint(const std::function<void(QPainter &)> &draw)
{
    if (painter_) {
        // The painter belongs to the paint event: restoring it keeps pens, fonts and composition
        // modes set by draw from leaking into whatever is painted next.
        painter_->save();
        draw(*painter_);
        painter_->restore();
        return;
    }
    // A new painter per call starts from default state and ends on return, so nothing holds the
    // image between calls.
    QPainter painter(&target_->Image());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
}

void Graphics::FillRect(double x, double y, double w, double h)
{
    Paint([&](QPainter &p) { p.fillRect(QRectF(x, y, w, h), DrawingColor); });
}

void Graphics::DrawRect(double x, double y, double w, double h)
{
    Paint([&](QPainter &p) {
        p.setPen(QPen(DrawingColor, 1));
        p.setBrush(Qt::NoBrush);
        // With x = 10 and w = 5 the edges run at 10.5 and 14.5, so the one-pixel stroke stays
        // within 10 to 15, the span FillRect covers.
        p.drawRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
    });
}

void Graphics::ClearRect(double x, double y, double w, double h)
{
    Paint([&](QPainter &p) {
        // Source replaces pixels, alpha included; under the default mode, filling with a
        // transparent colour would change nothing.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRectF(x, y, w, h),
                   target_ && !target_->HasAlphaChannel() ? QColor(Qt::white) : QColor(Qt::transparent));
    });
}

void Graphics::FillOval(double x, double y, double w, double h)
{
    Paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(DrawingColor);
        p.drawEllipse(QRectF(x, y, w, h));
    });
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    Paint([&](QPainter &p) {
        p.setPen(QPen(DrawingColor, 1));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    });
}

void Graphics::DrawString(const QString &text, double x, double y)
{
    // y is the baseline, as in the framework's text drawing.
    Paint([&](QPainter &p) {
        p.setPen(DrawingColor);
        p.setFont(Font());
        p.drawText(QPointF(x, y), text);
    });
}

double Graphics::StringWidth(const QString &text) const
{
    return QFontMetricsF(Font(), Device()).horizontalAdvance(text);
}

QRectF Graphics::StringInk(const QString &text) const
{
    return QFontMetricsF(Font(), Device()).tightBoundingRect(text);
}

void Graphics::DrawPicture(const Picture &picture, double x, double y)
{
    DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture &picture, double x, double y, double w, double h)
{
    DrawPicture(picture, x, y, w, h, 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture &picture, double x, double y, double w, double h, double sx, double sy,
                           double sw, double sh)
{
    // Rendered turns the white pixels of a picture without alpha transparent when its Transparent
    // is 1, so they leave the background showing.
    const QImage source = picture.Rendered();
    Paint([&](QPainter &p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(x, y, w, h), source, QRectF(sx, sy, sw, sh));
    });
}

} // namespace fw
