/*
 * Pins down how PicBoxResizeToFit scales a picture into a box: which sizes come out, which are
 * refused with an exception, and what happens to transparent and white pixels. The function
 * depends on the shared dictionary Module1::Diko, which is why the tests run in a fixture. Source
 * pictures come from Sample, whose regions let single pixels be probed after scaling.
 */
#include "app/PicBoxModule.h"
#include "app/Module1.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {
// Each test gets its own settings dictionary and the previous one back afterwards.
class PicBoxResizeToFit : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Module1::Diko;
        Module1::Diko = std::make_shared<fw::Dictionary>();
    }
    void TearDown() override { Module1::Diko = saved_; }

private:
    std::shared_ptr<fw::Dictionary> saved_;
};

// Opaque white with a blue square in the middle and a fully transparent band on the left.
fw::PictureRef Sample(int width, int height)
{
    // Integer division sets the regions, so narrow pictures lose some: at width 1 both width / 8
    // and width * 3 / 4 are 0, which leaves plain white.
    auto picture = std::make_shared<fw::Picture>(width, height);
    picture->Image().fill(qRgba(255, 255, 255, 255));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 8; ++x)
            picture->Image().setPixel(x, y, qRgba(0, 0, 0, 0));
    for (int y = height / 4; y < height * 3 / 4; ++y)
        for (int x = width / 4; x < width * 3 / 4; ++x)
            picture->Image().setPixel(x, y, qRgba(0, 0, 255, 255));
    return picture;
}
} // namespace

TEST_F(PicBoxResizeToFit, SizesFollowTheSmallerRatioTruncated)
{
    struct Case {
        int sourceWidth, sourceHeight, boxWidth, boxHeight, width, height;
    };
    // The smaller of box / source for the two sides scales both. For 1000 x 500 in 530 x 530 the
    // ratios are 0.53 and 1.06, so 0.53 gives 530 x 265; for 3 x 2 in 40000 x 600 the height's 300
    // gives 900 x 600.
    const Case cases[] = {
        {1000, 500, 530, 530, 530, 265},  {100, 50, 530, 530, 530, 265}, // small pictures are enlarged
        {530, 530, 530, 530, 530, 530},                                  // still a new picture
        {2115, 1057, 530, 530, 529, 264},                                // 2115 * (530 / 2115) comes out just below 530
        {500, 1000, 530, 530, 265, 530},  {3, 2, 40000, 600, 900, 600},  // a huge width leaves the height to decide
    };
    for (const Case &c : cases) {
        const fw::PictureRef source = Sample(c.sourceWidth, c.sourceHeight);
        const QImage before = source->Image().copy();
        const fw::PictureRef result = PicBoxModule::PicBoxResizeToFit(source, c.boxWidth, c.boxHeight);
        EXPECT_EQ(result->Width(), c.width) << c.sourceWidth << "x" << c.sourceHeight;
        EXPECT_EQ(result->Height(), c.height) << c.sourceWidth << "x" << c.sourceHeight;
        // A ratio of 1 must also yield a separate picture, and the source has to stay unchanged.
        EXPECT_NE(result, source);
        EXPECT_EQ(source->Image(), before);
    }
}

TEST_F(PicBoxResizeToFit, SidesOutsideThePictureRangeFail)
{
    struct Case {
        int sourceWidth, sourceHeight, boxWidth, boxHeight;
    };
    // Ratio 0.53 turns 1 x 1000 into 0.53 x 530, cut to a width of 0; a box width of -10 gives
    // ratio -0.1 and so negative sides.
    const Case cases[] = {
        {1, 1000, 530, 530}, // the width truncates to 0
        {100, 50, 0, 530},
        {100, 50, -10, 530},
        {10, 10, 40000, 40000}, // enlarged past 32767
    };
    for (const Case &c : cases)
        EXPECT_THROW(PicBoxModule::PicBoxResizeToFit(Sample(c.sourceWidth, c.sourceHeight), c.boxWidth, c.boxHeight),
                     fw::OutOfBoundsException)
            << c.sourceWidth << "x" << c.sourceHeight << " into " << c.boxWidth << "x" << c.boxHeight;
    EXPECT_THROW(PicBoxModule::PicBoxResizeToFit(nullptr, 530, 530), fw::NilObjectException);
}

TEST_F(PicBoxResizeToFit, KeepsTransparencyUnlessWhiteIsMadeTransparent)
{
    struct Case {
        const char *value;
        bool whiteTransparent;
    };
    const Case cases[] = {
        {nullptr, false}, {"true", true}, {"TRUE", true}, {"True", true},   {"false", false},
        {"yes", false},   {"1", false},   {"", false},    {" true", false},
    };
    for (const Case &c : cases) {
        // Clears the previous row's value, so that the row without a key holds wherever it stands
        // in the table.
        Module1::Diko->RemoveAll();
        if (c.value)
            Module1::Diko->SetValue("MakePicturesWhiteTransparent", QString::fromLatin1(c.value));
        const fw::PictureRef result = PicBoxModule::PicBoxResizeToFit(Sample(40, 40), 80, 80);
        const QImage shown = result->Rendered();
        const char *label = c.value ? c.value : "(no key)";
        EXPECT_EQ(result->HasAlphaChannel(), !c.whiteTransparent) << label;
        EXPECT_EQ(result->Transparent, c.whiteTransparent ? 1 : 0) << label;
        // Scaling 40 x 40 to 80 x 80 doubles the regions: the clear band covers x 0 to 9 and the
        // blue square 20 to 59 both ways. So (24, 74) lies in the white below the square, (1, 40)
        // in the band and (40, 40) in the blue.
        EXPECT_EQ(qAlpha(shown.pixel(24, 74)), c.whiteTransparent ? 0 : 255) << label; // white
        EXPECT_EQ(qAlpha(shown.pixel(1, 40)), 0) << label;                             // was transparent
        EXPECT_EQ(qAlpha(shown.pixel(40, 40)), 255) << label;                          // blue
        EXPECT_EQ(qBlue(shown.pixel(40, 40)), 255) << label;
    }
}

TEST_F(PicBoxResizeToFit, WorksWithoutASettingsDictionary)
{
    // A null dictionary must act like a missing key, with the alpha channel kept. TearDown puts
    // the saved dictionary back.
    Module1::Diko = nullptr;
    const fw::PictureRef result = PicBoxModule::PicBoxResizeToFit(Sample(20, 10), 530, 530);
    EXPECT_EQ(result->Width(), 530);
    EXPECT_TRUE(result->HasAlphaChannel());
}
