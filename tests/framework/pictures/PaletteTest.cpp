/*
 * Checks the steps that reduce a picture to at most 256 colours: finding the nearest palette
 * entry, choosing a palette by median cut, and turning pixels into palette indexes with dithering.
 * NearestColor is compared with a plain scan over random colours and then serves to measure how
 * well a median cut palette fits a photo. The calculator tests call CreatePicturePalette before
 * TransformBetterDithering, because the indexes refer to the palette that the first call stored.
 */
#include "framework/core/Exceptions.h"
#include "framework/pictures/NearestColor.h"
#include "framework/pictures/PaletteCalculatorMBS.h"
#include "framework/pictures/PaletteQuantizer.h"
#include "tests/support/SamplePictures.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {
// Serves as the reference result. The strict comparison keeps the first of several equally near
// entries, so ties go to the lowest index. The largest squared distance, 3 * 255 * 255 = 195,075,
// fits easily in an int.
int BruteForceNearest(const std::vector<QRgb> &palette, int r, int g, int b)
{
    int best = 0, bestDistance = std::numeric_limits<int>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = r - qRed(palette[i]), dg = g - qGreen(palette[i]), db = b - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}
} // namespace

TEST(NearestColor, AgreesWithAFullScanIncludingTies)
{
    // The fixed seed repeats the same colours on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> component(0, 255);
    const std::vector<int> sizes = {1, 2, 5, 17, 256};
    for (int size : sizes) {
        std::vector<QRgb> palette;
        for (int i = 0; i < size; ++i)
            palette.push_back(qRgb(component(random), component(random), component(random)));
        // Entry 2 is written below, so palettes of one or two colours are left as they are.
        if (size > 2) {
            palette[size_t(size - 1)] = palette[1]; // a duplicate: the lower index must win
            palette[0] = qRgb(100, 100, 100);
            palette[2] = qRgb(102, 100, 100); // (101, 100, 100) is equally far from both
        }
        fw::NearestColor nearest(palette);
        for (int i = 0; i < 20000; ++i) {
            const int r = component(random), g = component(random), b = component(random);
            ASSERT_EQ(nearest.Index(r, g, b), BruteForceNearest(palette, r, g, b))
                << size << " colours, " << r << "," << g << "," << b;
        }
        if (size > 2) {
            // The colour is at squared distance 1 from entries 0 and 2, so 0 must be returned. The
            // next check asks for a colour stored at both index 1 and the last index.
            EXPECT_EQ(nearest.Index(101, 100, 100), 0);
            EXPECT_EQ(nearest.Index(qRed(palette[1]), qGreen(palette[1]), qBlue(palette[1])), 1);
        }
    }
    EXPECT_THROW(fw::NearestColor(std::vector<QRgb>{}), fw::OutOfBoundsException);
}

TEST(PaletteQuantizer, MedianCutSpendsItsColoursWhereThePictureIs)
{
    const QImage photo = PhotoLikeImage(200, 150);
    const std::vector<QRgb> palette = fw::PaletteQuantizer::MedianCut(fw::FlatRows(photo), 256);
    EXPECT_EQ(palette.size(), 256u);
    // Mapping every pixel to its nearest entry keeps it close.
    fw::NearestColor nearest(palette);
    double total = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb p = photo.pixel(x, y), q = palette[size_t(nearest.Index(qRed(p), qGreen(p), qBlue(p)))];
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // A mean per channel, without dithering: each pixel simply takes its nearest entry.
    EXPECT_LT(total / (3.0 * photo.width() * photo.height()), 4.0);
    // A single colour gives one entry, not 256 copies.
    QImage flat(8, 8, QImage::Format_RGB32);
    flat.fill(qRgb(1, 2, 3));
    EXPECT_EQ(fw::PaletteQuantizer::MedianCut(fw::FlatRows(flat), 256), std::vector<QRgb>({qRgb(1, 2, 3)}));
}

TEST(PaletteCalculatorMBS, FewColoursGiveAnExactPaletteAndUndisturbedIndexes)
{
    auto picture = std::make_shared<fw::Picture>(6, 2, 32);
    const QRgb colors[] = {qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(255, 255, 255)};
    // x / 2 gives each colour two columns: 0 and 1, 2 and 3, 4 and 5.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            picture->Image().setPixel(x, y, colors[x / 2]);
    fw::PaletteCalculatorMBS calculator;
    EXPECT_EQ(calculator.CreatePicturePalette(*picture), 3);
    // Col packs red, green and blue from the high byte down: 10, 20, 30 becomes 0x0A141E. Entries
    // past the three in use read 0 up to index 255, and only indexes outside 0 to 255 throw.
    EXPECT_EQ(calculator.Col(0), 0x0A141Eu);
    EXPECT_EQ(calculator.Col(1), 0xC86400u);
    EXPECT_EQ(calculator.Col(2), 0xFFFFFFu);
    EXPECT_EQ(calculator.Col(3), 0u);
    EXPECT_EQ(calculator.Col(255), 0u);
    EXPECT_THROW(calculator.Col(256), fw::OutOfBoundsException);
    EXPECT_THROW(calculator.Col(-1), fw::OutOfBoundsException);
    const QByteArray indexes = calculator.TransformBetterDithering(*picture);
    // Two identical rows of six indexes. Each pixel matches an entry exactly, so there is no error
    // to pass on and dithering leaves the indexes alone.
    EXPECT_EQ(indexes, QByteArray::fromHex("000001010202000001010202"));
}

TEST(PaletteCalculatorMBS, DitheringMixesNeighboursToTheMeanColour)
{
    // Mid grey on a black-and-white palette: about half the pixels of each kind, no long runs.
    auto palette = std::make_shared<fw::Picture>(2, 1, 32);
    // Only the left pixel is set; the right one keeps the white that a new picture of depth 32
    // starts with.
    palette->Image().setPixel(0, 0, qRgb(0, 0, 0));
    fw::PaletteCalculatorMBS calculator;
    calculator.CreatePicturePalette(*palette);
    auto grey = std::make_shared<fw::Picture>(64, 64, 32);
    grey->Image().fill(qRgb(128, 128, 128));
    const QByteArray indexes = calculator.TransformBetterDithering(*grey);
    ASSERT_EQ(indexes.size(), 64 * 64);
    const auto whites = std::count(indexes.begin(), indexes.end(), char(1));
    // 128 / 255 is about 0.502, or some 2,056 of the 4,096 pixels; the tolerance of 0.02 allows
    // about 82 either way.
    EXPECT_NEAR(double(whites) / indexes.size(), 128.0 / 255.0, 0.02);
    // Looks for eight black pixels in a row. The indexes form one flat array, so a run that
    // crosses from one row into the next counts too.
    EXPECT_EQ(indexes.count(QByteArray(8, char(0))), 0);
}
