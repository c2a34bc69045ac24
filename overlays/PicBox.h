#pragma once
#include "framework/Canvas.h"
#include "framework/Picture.h"
#include <cstdint>
class PicBox : public fw::Canvas {
public:
    int64_t Transparence = 0;
    bool noDropNoFrame = false;
    bool CloseButton = false;
    QString imagePath;
    bool CloseButtonClicked = false;
    fw::PictureRef DisplayPic;
};
