#pragma once
// A GIF document in memory: a logical screen and image blocks, each image holding one index
// byte a pixel and its colour table. SaveAsGIFMBS writes it with giflib.
#include "framework/core/FolderItem.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace fw {

class AtomicFile;

// A colour table of up to 256 entries; new entries are black.
class GifPaletteMBS {
public:
    static constexpr int MaxCount = 256;

    int Count() const { return int(entries_.size()); }
    // OutOfBoundsException outside 0..256.
    void SetCount(int count);

    // The entry's components, 0..255; OutOfBoundsException outside 0..Count-1.
    uint8_t &Red(int index) { return Entry(index)[0]; }
    uint8_t &Green(int index) { return Entry(index)[1]; }
    uint8_t &Blue(int index) { return Entry(index)[2]; }
    uint8_t Red(int index) const { return Entry(index)[0]; }
    uint8_t Green(int index) const { return Entry(index)[1]; }
    uint8_t Blue(int index) const { return Entry(index)[2]; }

private:
    std::array<uint8_t, 3> &Entry(int index);
    const std::array<uint8_t, 3> &Entry(int index) const;

    std::vector<std::array<uint8_t, 3>> entries_;
};
using GifPaletteRef = std::shared_ptr<GifPaletteMBS>;

// One image: Width x Height index bytes, row by row from the top, in Data.
class GifPictureMBS {
public:
    QByteArray Data;
    int Width = 0;
    int Height = 0;
    GifPaletteRef Palette; // the image's own (local) colour table; nil for none
    int Top = 0;
    int Left = 0;
    bool Interlace = false;
    int PaletteDepth = 8; // bits an index: the table is written with 2^PaletteDepth entries
};
using GifPictureRef = std::shared_ptr<GifPictureMBS>;

class GifBlockMBS {
public:
    static constexpr int ImageSeparator = 0x2C;

    int Intro = 0; // the block's introducer; only images (ImageSeparator) are written
    GifPictureRef Picture;
};
using GifBlockRef = std::shared_ptr<GifBlockMBS>;

class GifScreenMBS {
public:
    int Width = 0;
    int Height = 0;
    GifPaletteRef Palette; // the global colour table, written when HasPalette is set
    int PaletteDepth = 8;
    bool HasPalette = false;
    int ColorResolution = 8;
    int BackgroundColor = 0;
};
using GifScreenRef = std::shared_ptr<GifScreenMBS>;

class GIFMBS {
public:
    void Add(GifBlockRef block) { blocks_.push_back(std::move(block)); }
    const std::vector<GifBlockRef> &Blocks() const { return blocks_; }

    GifScreenRef Screen;

private:
    std::vector<GifBlockRef> blocks_;
};

// Writes the document as a GIF file through a temporary file in the target's folder; the
// file gets the usual permissions. False, with the reason in the debug log, when the
// document is incomplete or the file cannot be written; nothing is left behind then.
// NilObjectException for a nil file.
bool SaveAsGIFMBS(const FolderItemRef &file, const GIFMBS &gif);
// The same into an open temporary file, which the caller commits: false, with the reason in the
// debug log, when the document is incomplete; IOException when the disk refuses the bytes.
bool SaveAsGIFMBS(AtomicFile &out, const GIFMBS &gif);

} // namespace fw
