#pragma once
// Drawing onto a picture or, during a paint event, onto a control.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>

class QPaintDevice;
class QPainter;

namespace fw {

class Picture;

class Graphics {
public:
    explicit Graphics(Picture *target);                          // draws into a picture
    explicit Graphics(QPainter *painter, int width, int height); // borrows a paint event's painter

    int Width() const;
    int Height() const;

    QColor DrawingColor = Qt::black;
    QString TextFont = QStringLiteral("System");
    double TextSize = 0; // in pixels, on a picture as on a control; 0: the default size
    bool Bold = false, Italic = false, Underline = false;

    void FillRect(double x, double y, double w, double h);
    void DrawRect(double x, double y, double w, double h);
    void ClearRect(double x, double y, double w, double h);
    void FillOval(double x, double y, double w, double h);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawString(const QString &text, double x, double y);
    double StringWidth(const QString &text) const;
    // The pixels that text covers when drawn with its pen at (0, 0) on the baseline.
    QRectF StringInk(const QString &text) const;

    // Draws the whole picture at (x, y), at its own size or scaled to w x h.
    void DrawPicture(const Picture &picture, double x, double y);
    void DrawPicture(const Picture &picture, double x, double y, double w, double h);
    // Draws the source rectangle (sx, sy, sw, sh) of the picture into (x, y, w, h).
    void DrawPicture(const Picture &picture, double x, double y, double w, double h, double sx, double sy, double sw,
                     double sh);

    QFont Font() const;

private:
    QPaintDevice *Device() const;
    void Paint(const std::function<void(QPainter &)> &draw);

    Picture *target_ = nullptr;
    QPainter *painter_ = nullptr;
    int width_ = 0, height_ = 0;
};

} // namespace fw
