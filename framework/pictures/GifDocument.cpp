/*
 * Builds the GIF document for a picture: the calculator chooses the colours, then turns the pixels
 * into index bytes. One palette object is shared by the image and the screen, so a later change to
 * it shows in both.
 */
#include "framework/pictures/GifDocument.h"

#include "framework/pictures/PaletteCalculatorMBS.h"

namespace fw {

GIFMBS GifDocumentFor(const Picture &output)
{
    PaletteCalculatorMBS calculator;
    calculator.CreatePicturePalette(output);
    auto palette = std::make_shared<GifPaletteMBS>();
    // The entries must exist before the loop writes them, as access beyond the count throws.
    palette->SetCount(256);
    for (int k = 0; k < 256; ++k) {
        const uint32_t color = calculator.Col(k);
        // The colour is packed as 0xRRGGBB: 0x336699 gives 0x33, 0x66 and 0x99.
        palette->Red(k) = uint8_t((color >> 16) & 0xFF);
        palette->Green(k) = uint8_t((color >> 8) & 0xFF);
        palette->Blue(k) = uint8_t(color & 0xFF);
    }
    auto image = std::make_shared<GifPictureMBS>();
    image->Data = calculator.TransformBetterDithering(output);
    image->Width = output.Width();
    image->Height = output.Height();
    image->Palette = palette;
    image->Top = 0;
    image->Left = 0;
    image->Interlace = true;
    image->PaletteDepth = 8;

    auto block = std::make_shared<GifBlockMBS>();
    block->Intro = GifBlockMBS::ImageSeparator;
    block->Picture = image;

    auto screen = std::make_shared<GifScreenMBS>();
    screen->Height = output.Height();
    screen->Width = output.Width();
    screen->Palette = palette;
    screen->PaletteDepth = 8;
    screen->HasPalette = true;
    screen->ColorResolution = 8;
    screen->BackgroundColor = 0;

    GIFMBS gif;
    gif.Add(block);
    gif.Screen = screen;
    return gif;
}

} // namespace fw
