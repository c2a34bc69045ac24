#pragma once
// An image well: a sunken box that shows a picture in its middle, at the picture's own size.
// It shows the picture as it is at every paint, so what is drawn into it later shows too.
#include "framework/controls/Control.h"
#include "framework/pictures/Picture.h"

namespace fw {

class ImageWell : public RectControl {
public:
    ImageWell();

    PictureRef Image() const { return image_; }
    void SetImage(PictureRef picture);

private:
    PictureRef image_;
};

} // namespace fw
