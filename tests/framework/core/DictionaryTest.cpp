/*
 * Pins down how a dictionary treats its keys: lookup, replacement and removal ignore letter case,
 * also beyond ASCII, while order and spelling stay those of the first insertion.
 */
#include "framework/core/Dictionary.h"

#include <gtest/gtest.h>

TEST(Dictionary, KeysIgnoreLetterCaseAndKeepTheirFirstSpelling)
{
    fw::Dictionary d;
    d.SetValue("savePath", "/a");
    EXPECT_TRUE(d.HasKey("SavePath"));
    EXPECT_EQ(d.Value("savepath"), "/a");
    d.SetValue("SAVEPATH", "/b");
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Keys(), QStringList{"savePath"});
    EXPECT_EQ(d.Value("savePath"), "/b");
    EXPECT_EQ(d.Value("missing", "default"), "default");
}

TEST(Dictionary, KeepsInsertionOrderAcrossReplaceAndRemove)
{
    fw::Dictionary d;
    d.SetValue("b", "1");
    d.SetValue("a", "2");
    d.SetValue("c", "3");
    // Replaces the value of "b" in place: the key keeps its spelling and its first position, so
    // Values begins with "4".
    d.SetValue("B", "4");
    EXPECT_EQ(d.Keys(), (QStringList{"b", "a", "c"}));
    d.Remove("A");
    EXPECT_EQ(d.Keys(), (QStringList{"b", "c"}));
    EXPECT_EQ(d.Value("c"), "3");
    EXPECT_EQ(d.Values(), (QStringList{"4", "3"}));
}

TEST(Dictionary, NonAsciiKeysFoldToo)
{
    fw::Dictionary d;
    d.SetValue(QStringLiteral("\u00C9t\u00E9"), "x");
    EXPECT_TRUE(d.HasKey(QStringLiteral("\u00E9T\u00C9")));
}
