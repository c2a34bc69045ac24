/*
 * Draws the logo into a new picture of the same size, then rewrites alpha pixel by pixel in that
 * copy.
 */
#include "mainwindow/LogoRendering.h"

#include "framework/pictures/Graphics.h"
#include "framework/pictures/RGBSurface.h"

#include <algorithm>

namespace LogoRendering {

fw::PictureRef Render(const fw::Picture &logo, int64_t whiteTransparent, int64_t transparency)
{
    const int width = logo.Width(), height = logo.Height();
    auto rendered = std::make_shared<fw::Picture>(width, height);
    rendered->Graphics().DrawPicture(logo, 0, 0);

    // A transparency of 55 gives opacity 200; 300 is clamped to 255 and gives 0.
    const int opacity = 255 - int(std::clamp<int64_t>(transparency, 0, 255));
    fw::RGBSurface surface(*rendered);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QColor pixel = surface.Pixel(x, y);
            // Tested before the opacity, so with whiteTransparent 1 pure white ends at alpha 0
            // even when transparency is 0.
            if (whiteTransparent == 1 && pixel.red() == 255 && pixel.green() == 255 && pixel.blue() == 255) {
                pixel.setAlpha(0);
                surface.SetPixel(x, y, pixel);
            } else if (pixel.alpha() == 255 && opacity != 255) {
                pixel.setAlpha(opacity);
                surface.SetPixel(x, y, pixel);
            }
        }
    }
    return rendered;
}

} // namespace LogoRendering
