#include "help/StoredWindowSize.h"

#include <gtest/gtest.h>

TEST(StoredWindowSize, AnyStoredTextGivesAUsableSizeWithinTheMinimumAndTheScreen)
{
    const QSize design(934, 602), minimum(632, 602), screen(1280, 1000);
    struct Case {
        const char *stored;
        QSize expected;
    };
    const Case cases[] = {
        {"900x700", {900, 700}},
        {"900.9x700.2", {900, 700}}, // truncated, not rounded
        {"900x700x5", {900, 700}},   // a third part is ignored
        {"abc", {632, 602}},         // no number: the minimum; no height part: the current one
        {"", {632, 602}},
        {"0x0", {632, 602}},
        {"-5x-5", {632, 602}},
        {"1e300x5", {1280, 602}}, // far too wide: the screen's width
        {"2000x2000", {1280, 1000}},
        {"700", {700, 602}},
        {"x800", {632, 800}},
        {" 800 x 650 ", {800, 650}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StoredWindowSize::FromText(QString::fromLatin1(c.stored), design, minimum, screen), c.expected)
            << c.stored;

    // On a screen smaller than the minimum the minimum wins: the window cannot be smaller.
    EXPECT_EQ(StoredWindowSize::FromText("900x700", design, minimum, QSize(600, 500)), minimum);
}

TEST(StoredWindowSize, WrittenAsTwoIntegersThatReadBackTheSame)
{
    EXPECT_EQ(StoredWindowSize::ToText({934, 602}), "934x602");
    EXPECT_EQ(StoredWindowSize::FromText(StoredWindowSize::ToText({1001, 777}), {}, {632, 602}, {4000, 4000}),
              QSize(1001, 777));
}
