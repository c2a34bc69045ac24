// The pass's arithmetic to the last pixel: quotient before product, double precision,
// truncation toward zero, the scale ratio in single precision.
#include "scalewise/RescaleMath.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <vector>

using namespace rescale;

// The side is picked by the window's own lengths, not by the smaller quotient: 632 x 602 gives 602
// / 602 = 1.0, although 632 / 934 is only about 0.68.
TEST(RescaleMath, ScaleRatioIsTheSmallerSidesQuotientInSinglePrecision)
{
    struct Case {
        int64_t width, height;
        double ratio;
    };
    const Case cases[] = {{934, 602, 1.0},
                          {632, 602, 1.0},
                          {1000, 604, 1.0033222436904907}, // not the double 1.0033222591362125
                          {1200, 800, 1.3289036750793457},
                          {700, 500, 0.8305647969245911}};
    // Widening the single precision result to double is exact, so this comparison exposes the
    // rounding that a comparison in float would hide.
    for (const Case &c : cases)
        EXPECT_EQ(double(ScaleRatio(c.width, c.height, 934, 602)), c.ratio) << c.width << " x " << c.height;
}

// The quotient v / 934 is rounded to a double before it is multiplied by 934 again. Where the
// product lands just under v, truncation takes a whole pixel: 61 becomes 60. Multiplying first
// would bring back each value unchanged, so the two lists below pin the order of the operations.
TEST(RescaleMath, AtTheDesignSizeSomeValuesComeBackOnePixelShort)
{
    std::vector<int64_t> horizontal, vertical;
    for (int64_t v = 0; v < 200; ++v) {
        if (Proportional(934, v, 934) != v)
            horizontal.push_back(v);
        if (Proportional(602, v, 602) != v)
            vertical.push_back(v);
        EXPECT_GE(Proportional(934, v, 934), v - 1);
    }
    EXPECT_EQ(horizontal, (std::vector<int64_t>{61, 63, 119, 122, 126}));
    EXPECT_EQ(vertical, (std::vector<int64_t>{53, 83, 106, 111, 161, 166, 171}));
    // The full width has the quotient 934 / 934, exactly 1.0, so truncation has nothing to take
    // away.
    EXPECT_EQ(Proportional(934, 934, 934), 934);
}

TEST(RescaleMath, PlacesAndSizesFollowTheirSideOrTheRatio)
{
    struct Case {
        int64_t current, recorded, design, expected;
    };
    const Case cases[] = {
        {632, 61, 934, 41},   // 41.276231263383295
        {632, 934, 934, 632}, //
        {632, -32, 934, -21}, // toward zero, not -22
        {1000, -32, 934, -34}, {1000, 61, 934, 65}, {604, 53, 602, 53},
        {1000, 0, 934, 0},     {900, 80, 600, 120}, // a segment
        {1000, 80, 600, 133},  {100, 58, 100, 57},  // 57.99999999999999
    };
    for (const Case &c : cases)
        EXPECT_EQ(Proportional(c.current, c.recorded, c.design), c.expected)
            << c.current << " * (" << c.recorded << " / " << c.design << ")";

    // The single precision ratio costs a pixel here: 301 * 604 / 602 is exactly 302, but the
    // rounded ratio lies slightly below the true quotient.
    const float r = ScaleRatio(1000, 604, 934, 602);
    EXPECT_EQ(ByRatio(301, r), 301); // 301.9999953508377
    EXPECT_EQ(ByRatio(934, r), 937);
    EXPECT_EQ(ByRatio(100, ScaleRatio(540, 540, 600, 600)), 89); // the Single nearest 0.9 is below it
    EXPECT_EQ(ByRatio(80, 1.25f), 100);
    // The factor is applied before truncation: 1234 * (123 / 934) is about 162.51, and times 1.2
    // about 195.01. Truncating first would give 162 * 1.2 = 194.4, and so 194.
    EXPECT_EQ(Proportional(1234, 123, 934, 1.2), 195); // a default push button's width
    // Points keep their fraction, where the pixel version would cut this one to 200.
    EXPECT_DOUBLE_EQ(ProportionalPoint(401, 200, 400), 200.5);
}

TEST(RescaleMath, TextSizesFollowWidthPlusHeightFromTwelveForTheDefaultSize)
{
    struct Case {
        float recorded;
        int64_t designSum, currentSum;
        float expected;
    };
    // The sums are width plus height, for instance 934 + 602 = 1536 and 1234 + 602 = 1836. A
    // recorded 0 counts as 12, so that pair gives 12 / 1536 * 1836 = 14.34375.
    const Case cases[] = {
        {0, 800, 800, 12.0f},       {20, 800, 800, 20.0f},       {12, 800, 1200, 18.0f},       {12, 800, 400, 6.0f},
        {13, 800, 880, 14.3f},      {0, 1536, 2000, 15.625f},    {13, 1536, 2000, 16.927084f}, {13, 1536, 1536, 13.0f},
        {0, 1536, 1234, 9.640625f}, {0, 1536, 2470, 19.296875f}, {0, 1536, 1836, 14.34375f},   {10, 1000, 1120, 11.2f},
    };
    for (const Case &c : cases)
        EXPECT_EQ(float(TextSizeBySums(c.recorded, c.designSum, c.currentSum)), c.expected)
            << c.recorded << " at " << c.currentSum << " / " << c.designSum;
    // A list box's rows: twice the size before it is held in single precision.
    EXPECT_EQ(int(2.0 * TextSizeBySums(13, 800, 880)), 28);
}

TEST(RescaleMath, RunSizesAreRoundedSoSmallStepsDoNotAddUp)
{
    EXPECT_EQ(RunSize(12, 1000, 1100), 13.0f); // 13.2
    EXPECT_EQ(RunSize(13, 1100, 1000), 12.0f); // 11.82
    float size = 10;
    // Each step starts from the rounded result of the one before: 10.4, 10.38 and 10.37 all fall
    // back to 10. A single step from 1000 to 1120 would give 11.2, and so 11.
    for (const auto &[previous, current] : {std::pair(1000, 1040), std::pair(1040, 1080), std::pair(1080, 1120)})
        size = RunSize(size, previous, current);
    EXPECT_EQ(size, 10.0f);
    EXPECT_EQ(RunSize(11.6f, 1000, 1000), 12.0f); // the first pass only rounds
}

TEST(RescaleMath, TheZoomScriptSetsTheBodysZoomToAWholePercentage)
{
    // The percentage goes to the nearest whole number and is not truncated, which is why 119.53
    // becomes 120 while 80.34 becomes 80.
    EXPECT_EQ(ZoomPercent(1536, 1536), 100);
    EXPECT_EQ(ZoomPercent(1536, 1836), 120); // 1234 x 602: 119.53125
    EXPECT_EQ(ZoomPercent(1536, 1234), 80);  // 632 x 602: 80.338...
    EXPECT_EQ(ZoomPercent(1536, 2304), 150); // 1401 x 903
    EXPECT_EQ(ZoomScript(120), QStringLiteral("document.body.style.zoom=\"120%\""));
    EXPECT_EQ(ZoomScript(80), QStringLiteral("document.body.style.zoom=\"80%\""));
}

// Inputs up to 15, negative ones included, get the lowest height, 23. From 30 on, the listed
// heights equal h * 1.3 truncated: 31 * 1.3 = 40.3 gives 40.
TEST(RescaleMath, DefaultButtonHeightTable)
{
    struct Case {
        int64_t h;
        ButtonHeight expected;
    };
    // No height 26, 30 or 31; at the border 29 gives 40 and 30 gives 39, without the shift.
    const Case cases[] = {{-5, {23, 4}}, {0, {23, 4}},  {15, {23, 4}}, {16, {24, 4}}, {17, {25, 4}},
                          {18, {27, 4}}, {19, {28, 4}}, {20, {29, 4}}, {21, {32, 4}}, {22, {33, 4}},
                          {23, {34, 4}}, {24, {35, 4}}, {25, {36, 4}}, {26, {37, 4}}, {27, {38, 4}},
                          {28, {39, 4}}, {29, {40, 4}}, {30, {39, 0}}, {31, {40, 0}}, {100, {130, 0}}};
    for (const Case &c : cases) {
        const ButtonHeight got = DefaultButtonHeight(c.h);
        EXPECT_EQ(got.height, c.expected.height) << "h " << c.h;
        EXPECT_EQ(got.shift, c.expected.shift) << "h " << c.h;
    }
}

TEST(RescaleMath, TheWindowBackdropRatioKeepsItsQuotientInDouble)
{
    // 51 / 100: the Single ratio lies just below 0.51, the double quotient does not.
    EXPECT_EQ(ByRatio(100, ScaleRatio(200, 51, 100, 100)), 50);
    // Both calls divide the height, 51, because it is the smaller side of 200 x 51; only the
    // precision of the quotient differs.
    EXPECT_EQ(ByRatio(100, BackdropRatio(200, 51, 100, 100)), 51);
}

TEST(RescaleMath, ADesignSideOfZeroKeepsTheRecordedValuesAndNothingOverflows)
{
    // One zero side is enough, even the one that would not be used: 600 / 300 would give 2, yet
    // the ratio falls back to 1.
    EXPECT_EQ(ScaleRatio(800, 600, 0, 300), 1.0f);
    EXPECT_EQ(Proportional(800, 61, 0), 61);
    EXPECT_EQ(ProportionalPoint(800, 61, 0), 61.0);
    // Two fallbacks meet here: the recorded 0 becomes 12, and the zero design sum then leaves that
    // 12 unscaled.
    EXPECT_EQ(TextSizeBySums(0, 0, 900), 12.0);
    EXPECT_EQ(ZoomPercent(0, 900), 100);
    EXPECT_EQ(BackdropRatio(800, 600, 400, 0), 1.0);
    // The sum stops at the largest 64-bit value, since overflow of a signed integer is undefined
    // behaviour.
    EXPECT_EQ(Sum(INT64_MAX, INT64_MAX), INT64_MAX);
    // The design sum passes through single precision before the division, so the expected value is
    // built the same way.
    EXPECT_EQ(TextSizeBySums(12, Sum(INT64_MAX, 1), 1500), 12.0 / double(float(INT64_MAX)) * 1500.0);
    // Sizes beyond what a widget takes are held at its limit.
    EXPECT_EQ(Pixels(int64_t(1) << 40), QWIDGETSIZE_MAX);
    // Negative values are held at the mirrored limit, not at 0, so places left of or above the
    // origin remain possible.
    EXPECT_EQ(Pixels(-(int64_t(1) << 40)), -QWIDGETSIZE_MAX);
}
