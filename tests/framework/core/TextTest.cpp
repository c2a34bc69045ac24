/*
 * Checks the conversions between text and numbers, bytes and hex digits, and the lookup of
 * separated fields, mostly at their edges: nothing to read, trailing text, overflow, an index out
 * of range. The tests share no state, so they can run in any order.
 */
#include "framework/core/Text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(Text, ValReadsTheLeadingNumberOnly)
{
    struct Case {
        const char *text;
        double value;
    };
    // An exponent without digits is left unread, so "1e" gives 1; a number too large for a double
    // gives infinity, one too small gives 0.
    const Case cases[] = {
        {"", 0},         {"abc", 0},      {"12", 12},   {"  7x", 7},   {"-3.5", -3.5},      {"+4", 4},
        {".5", 0.5},     {"-.25", -0.25}, {"0.9", 0.9}, {"1e3", 1000}, {"1e", 1},           {"2E-2", 0.02},
        {"12abc34", 12}, {"x12", 0},      {"-", 0},     {".", 0},      {"1e999", HUGE_VAL}, {"1e-999", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(fw::Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Text, StrIsLocaleFreeAndShort)
{
    EXPECT_EQ(fw::Str(int64_t(0)), "0");
    EXPECT_EQ(fw::Str(int64_t(-42)), "-42");
    EXPECT_EQ(fw::Str(255.0), "255");
    EXPECT_EQ(fw::Str(0.35), "0.35");
    // Compared exactly, not within a tolerance: the text must carry enough digits to give back the
    // same double.
    EXPECT_EQ(fw::Val(fw::Str(1.0 / 3.0)), 1.0 / 3.0);
}

TEST(Text, ToInt64TruncatesTowardZeroAndClamps)
{
    EXPECT_EQ(fw::ToInt64(0.9), 0);
    EXPECT_EQ(fw::ToInt64(-0.9), 0);
    EXPECT_EQ(fw::ToInt64(2.99), 2);
    EXPECT_EQ(fw::ToInt64(-2.99), -2);
    EXPECT_EQ(fw::ToInt64(std::nan("")), 0);
    // Beyond the type's range the nearest limit comes back; a plain cast would be undefined there.
    EXPECT_EQ(fw::ToInt64(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(fw::ToInt64(-1e30), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(fw::ToInt(1e12), std::numeric_limits<int>::max());
}

TEST(Text, HexRoundTripsUtf8)
{
    const QByteArray bytes = QStringLiteral("\u00A9 \"Z\u00FCrich\" $HOME; 100%").toUtf8();
    EXPECT_EQ(fw::DecodeHex(fw::EncodeHex(bytes)), bytes);
    EXPECT_EQ(fw::EncodeHex("A\n"), "410A");
    EXPECT_EQ(fw::DecodeHex("410a"), "A\n");
    EXPECT_EQ(fw::DecodeHex("4"), "");     // an odd digit is dropped
    EXPECT_EQ(fw::DecodeHex("zz41"), "A"); // an invalid pair is skipped
}

TEST(Text, FieldsAreOneBased)
{
    EXPECT_EQ(fw::NthField("a;b;c", ";", 2), "b");
    EXPECT_EQ(fw::NthField("a;b;c", ";", 4), "");
    EXPECT_EQ(fw::NthField("a;b;c", ";", 0), "");
    EXPECT_EQ(fw::CountFields("a;b;c", ";"), 3);
    // Empty text still counts as one field.
    EXPECT_EQ(fw::CountFields("", ";"), 1);
}
