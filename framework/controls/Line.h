#pragma once
// A line from (X1, Y1) to (X2, Y2), in the control's own coordinates (from its Left and Top).
// The control's box grows to the right and down to hold both ends; ends left of or above the
// box are cut off, as any drawing outside a control is.
#include "framework/controls/Control.h"

namespace fw {

class Line : public RectControl {
public:
    Line();

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetX1(double x);
    void SetY1(double y);
    void SetX2(double x);
    void SetY2(double y);

    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor &color);

    void SetBounds(int left, int top, int width, int height) override;

private:
    void Fit();

    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
    QColor borderColor_ = Qt::black;
};

} // namespace fw
