#pragma once
// Styled text drawn as one block, as a styled text area would print it: wrapped at a given
// width, optionally stretched, cut at a height, every run in its own font, size and colour.
// Sizes are points drawn at 72 dots per inch, so one point is one pixel before the stretch.
#include "framework/text/StyledText.h"

namespace fw {

class Graphics;

struct StyledTextBlock {
    double WrapWidth = 0;   // in the text's own units (pixels before the stretch)
    double HeightLimit = 0; // likewise; what lies below it is not drawn
    double ScaleX = 1.0;
    double ScaleY = 1.0;
};

// Draws the block with its top left corner at (x, y). The graphics' own edges also bound the
// drawing. A wrap width, height limit or scale that is not positive draws nothing.
void DrawStyledText(Graphics &g, const StyledText &text, double x, double y, const StyledTextBlock &block);

} // namespace fw
