#pragma once
// Drawn shapes: a rounded rectangle, an oval and a placard (a raised panel). None of them
// derives from Rectangle: a layout tells them apart from plain rectangles by their kind.
#include "framework/controls/Control.h"

namespace fw {

class RoundRectangle : public RectControl {
public:
    RoundRectangle();

    QColor FillColor = Qt::white;
    QColor BorderColor = Qt::black;
    int BorderWidth = 1;
    // The corners' ellipse.
    int OvalWidth = 10;
    int OvalHeight = 10;
};

class Oval : public RectControl {
public:
    Oval();

    QColor FillColor = Qt::white;
    QColor BorderColor = Qt::black;
    int BorderWidth = 1;
};

class Placard : public RectControl {
public:
    Placard();
};

} // namespace fw
