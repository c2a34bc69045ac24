#pragma once
// The batch's GIF path, step by step: palette, colour table, dithered indexes, one interlaced
// image block with the table set on the logical screen and on the image.
#include "framework/GifMBS.h"
#include "framework/PaletteCalculatorMBS.h"
#include "framework/Picture.h"

inline fw::GIFMBS GifDocumentFor(const fw::Picture &output)
{
    fw::PaletteCalculatorMBS calculator;
    calculator.CreatePicturePalette(output);
    auto palette = std::make_shared<fw::GifPaletteMBS>();
    palette->SetCount(256);
    for (int k = 0; k < 256; ++k) {
        const uint32_t color = calculator.Col(k);
        palette->Red(k) = uint8_t((color >> 16) & 0xFF);
        palette->Green(k) = uint8_t((color >> 8) & 0xFF);
        palette->Blue(k) = uint8_t(color & 0xFF);
    }
    auto image = std::make_shared<fw::GifPictureMBS>();
    image->Data = calculator.TransformBetterDithering(output);
    image->Width = output.Width();
    image->Height = output.Height();
    image->Palette = palette;
    image->Top = 0;
    image->Left = 0;
    image->Interlace = true;
    image->PaletteDepth = 8;

    auto block = std::make_shared<fw::GifBlockMBS>();
    block->Intro = 44;
    block->Picture = image;

    auto screen = std::make_shared<fw::GifScreenMBS>();
    screen->Height = output.Height();
    screen->Width = output.Width();
    screen->Palette = palette;
    screen->PaletteDepth = 8;
    screen->HasPalette = true;
    screen->ColorResolution = 8;
    screen->BackgroundColor = 0;

    fw::GIFMBS gif;
    gif.Add(block);
    gif.Screen = screen;
    return gif;
}
