#pragma once
// The arithmetic of the rescaling pass. It is binding to the last pixel: integers and the
// single-precision ratio are widened to double, a quotient is formed before the product that
// follows it, and a result becomes an integer by truncation toward zero, never by rounding. So a
// value can come back one pixel short at the design size (934 * (61 / 934) is 60.99999999999999).
//
// A design side (or sum) of 0 cannot be divided by: values on that side keep their recorded size.
#include <QString>
#include <cstdint>

namespace rescale {

// Min(current height, width) over Min(design height, width), held in single precision.
float ScaleRatio(int64_t currentWidth, int64_t currentHeight, int64_t designWidth, int64_t designHeight);
// The window backdrop's ratio: the same quotient with both sides held in single precision and
// the quotient kept in double (so it can differ from ScaleRatio by the last rounding).
double BackdropRatio(int64_t currentWidth, int64_t currentHeight, int64_t designWidth, int64_t designHeight);

// trunc(current * (factor * (recorded / design))): a place or size that follows one side of the
// window (a default push button's width has a factor of 1.2).
int64_t Proportional(int64_t current, int64_t recorded, int64_t design, double factor = 1.0);
// The same in double, not truncated: a line's end point.
double ProportionalPoint(int64_t current, int64_t recorded, int64_t design, double factor = 1.0);
// trunc(recorded * ratio): a size scaled by the pass's one ratio.
int64_t ByRatio(int64_t recorded, float ratio);
int64_t ByRatio(int64_t recorded, double ratio);

// The text size that follows the window's width plus height: s / designSum * currentSum, both
// sums first held in single precision; a recorded 0 (the platform's default size) counts as 12.
// The result is in double; it is set as the nearest single-precision value.
double TextSizeBySums(float recorded, int64_t designSum, int64_t currentSum);
// A style run's size scaled by the change of the window's width plus height since the last
// pass, rounded to a whole size: Round(currentSum * (size / previousSum)).
float RunSize(float size, int64_t previousSum, int64_t currentSum);

// The HTML viewer's page zoom in percent, Round(currentSum / designSum * 100), and its script.
int64_t ZoomPercent(int64_t designSum, int64_t currentSum);
QString ZoomScript(int64_t percent);

// A default push button's height for its proportional height h, and how far it moves up.
struct ButtonHeight {
    int64_t height;
    int64_t shift;
    bool operator==(const ButtonHeight &) const = default;
};
ButtonHeight DefaultButtonHeight(int64_t h);

// Width plus height, held at the ends of the range instead of overflowing.
int64_t Sum(int64_t a, int64_t b);

// A computed place or size as a widget can take it.
int Pixels(int64_t value);

} // namespace rescale
