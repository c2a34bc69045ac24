/*
 * Flattens a picture in place to a single-colour silhouette, visiting each pixel once through an
 * RGBSurface.
 */
#include "overlays/TextBoxModule.h"

#include "framework/pictures/ColorAlpha.h"
#include "framework/pictures/RGBSurface.h"

namespace TextBoxModule {

void TurnBlue(fw::Picture &p)
{
    const QColor white(255, 255, 255);
    const QColor lightBlue = fw::WithAlpha(QColor(0x63, 0xC1, 0xFF), 0);
    fw::RGBSurface surface(p);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const QColor c = surface.Pixel(x, y);
            // Alpha counts transparency, so 0 means opaque; the match is exact, so a near-white
            // edge pixel such as (254, 255, 255) turns blue too.
            const bool opaqueWhite = c.red() == 255 && c.green() == 255 && c.blue() == 255 && fw::AlphaOf(c) == 0;
            if (!opaqueWhite)
                surface.SetPixel(x, y, lightBlue);
        }
    }
}

} // namespace TextBoxModule
