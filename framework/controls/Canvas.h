#pragma once
// A canvas: a backdrop picture, then whatever its Paint event draws.
#include "framework/controls/Control.h"
#include "framework/pictures/Graphics.h"
#include "framework/pictures/Picture.h"

#include <QRect>
#include <vector>

namespace fw {

class Canvas : public RectControl {
public:
    Canvas();
    ~Canvas() override;

    PictureRef Backdrop() const { return backdrop_; }
    void SetBackdrop(PictureRef picture);
    bool Transparent = true;
    bool DoubleBuffer = false;
    void SetAcceptFocus(bool accept);

    std::function<void(Canvas &, Graphics &, const std::vector<QRect> &)> Paint;
    virtual void Event_Paint(Graphics &g, const std::vector<QRect> &areas)
    {
        if (Paint)
            Paint(*this, g, areas);
    }

    std::function<void(Canvas &, int, int)> DoubleClick;
    virtual void Event_DoubleClick(int x, int y)
    {
        if (DoubleClick)
            DoubleClick(*this, x, y);
    }

    // Paints the canvas as it shows, into a picture (for tests and snapshots).
    QImage Snapshot();

private:
    PictureRef backdrop_;
};

} // namespace fw
