/*
 * Computes the ratios, places, text sizes, zoom and button heights of a rescaling pass from plain
 * numbers, keeping no state between calls. Proportional truncates what ProportionalPoint yields,
 * and the single-precision ByRatio widens its ratio and hands over to the double one. The order of
 * conversions and divisions is part of each result, so rearranging an expression can move a
 * control by a pixel.
 */
#include "scalewise/RescaleMath.h"

#include "framework/core/Text.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace rescale {

float ScaleRatio(int64_t currentWidth, int64_t currentHeight, int64_t designWidth, int64_t designHeight)
{
    // The smaller side counts on both ends: a design of 800 x 600 shown at 1200 x 900 gives 900 /
    // 600 = 1.5.
    const double design = std::min(double(designHeight), double(designWidth));
    if (design == 0)
        return 1.0f;
    return float(std::min(double(currentHeight), double(currentWidth)) / design);
}

double ProportionalPoint(int64_t current, int64_t recorded, int64_t design, double factor)
{
    if (design == 0)
        return double(recorded);
    // A recorded 100 on a design side of 800 becomes 1200 * (100 / 800) = 150 when the window's
    // side is 1200.
    return double(current) * (factor * (double(recorded) / double(design)));
}

int64_t Proportional(int64_t current, int64_t recorded, int64_t design, double factor)
{
    return fw::ToInt64(ProportionalPoint(current, recorded, design, factor));
}

double BackdropRatio(int64_t currentWidth, int64_t currentHeight, int64_t designWidth, int64_t designHeight)
{
    const float design = std::min(float(designHeight), float(designWidth));
    if (design == 0)
        return 1.0;
    return double(std::min(float(currentHeight), float(currentWidth))) / double(design);
}

int64_t ByRatio(int64_t recorded, float ratio) { return ByRatio(recorded, double(ratio)); }
int64_t ByRatio(int64_t recorded, double ratio) { return fw::ToInt64(double(recorded) * ratio); }

double TextSizeBySums(float recorded, int64_t designSum, int64_t currentSum)
{
    const float s = recorded == 0 ? 12.0f : recorded;
    const float design = float(designSum);
    if (design == 0)
        return s;
    return double(s) / double(design) * double(float(currentSum));
}

float RunSize(float size, int64_t previousSum, int64_t currentSum)
{
    if (previousSum == 0)
        return std::round(size);
    // Halves round away from zero. Size 12 with a previous sum of 1400 and a current one of 1500
    // gives 12.86, so 13.
    return float(std::round(double(currentSum) * (double(size) / double(previousSum))));
}

int64_t ZoomPercent(int64_t designSum, int64_t currentSum)
{
    const float design = float(designSum);
    if (design == 0)
        return 100;
    return fw::ToInt64(std::round(double(float(currentSum)) / double(design) * 100.0));
}

QString ZoomScript(int64_t percent)
{
    // Character 34 is the double quote, so 150 yields document.body.style.zoom="150%".
    return QStringLiteral("document.body.style.zoom=") + QChar(34) + fw::Str(percent) + QStringLiteral("%") + QChar(34);
}

ButtonHeight DefaultButtonHeight(int64_t h)
{
    // Heights a default button takes; there is no 26, 30 or 31, and from 30 on it is h * 1.3.
    static constexpr int64_t Heights[] = {24, 25, 27, 28, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40}; // h 16 .. 29
    if (h <= 15)
        return {23, 4};
    if (h >= 30)
        return {fw::ToInt64(double(h) * 1.3), 0};
    // The two returns above leave h between 16 and 29, which keeps the index within the 14
    // entries; h = 20 reads entry 4, a height of 29.
    return {Heights[h - 16], 4};
}

int64_t Sum(int64_t a, int64_t b)
{
    int64_t sum = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of a tells which
    // end of the range was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return a > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

// The clamp comes before the narrowing to int, so a huge value stops at the widget limit instead
// of wrapping.
int Pixels(int64_t value) { return int(std::clamp<int64_t>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)); }

} // namespace rescale
