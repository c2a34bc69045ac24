#pragma once
// A rectangle: a fill colour inside a border of a given width, drawn with one colour on its
// top and left edges and another on its bottom and right edges.
#include "framework/controls/Control.h"

namespace fw {

class Rectangle : public RectControl {
public:
    Rectangle();
    ~Rectangle() override;

    QColor FillColor = Qt::white;
    int BorderWidth = 1;
    QColor TopLeftColor = Qt::black;
    QColor BottomRightColor = Qt::black;
};

} // namespace fw
