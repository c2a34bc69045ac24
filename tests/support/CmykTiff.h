#pragma once
// A 16-bit CMYK TIFF, which Qt's own reader refuses and the framework reads through libtiff.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <vector>

// A CMYK TIFF of 16 bits a sample (which Qt's own reader refuses): cyan on the left half,
// magenta on the right; in one plane or in four.
inline void WriteCmykTiff(const QString &path, int width, int height, uint16_t planar)
{
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planar);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    auto ink = [&](int x, int s) -> uint16_t {
        const bool left = x < width / 2;
        return (s == 0 && left) || (s == 1 && !left) ? 65535 : 0;
    };
    std::vector<uint16_t> row(size_t(width) * 4);
    if (planar == PLANARCONFIG_CONTIG) {
        for (int x = 0; x < width; ++x)
            for (int s = 0; s < 4; ++s)
                row[size_t(x * 4 + s)] = ink(x, s);
        for (int y = 0; y < height; ++y)
            TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0);
    } else {
        for (int s = 0; s < 4; ++s) {
            for (int x = 0; x < width; ++x)
                row[size_t(x)] = ink(x, s);
            for (int y = 0; y < height; ++y)
                TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(s));
        }
    }
    TIFFClose(tiff);
}
