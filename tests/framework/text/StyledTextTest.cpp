/*
 * Checks how styled text keeps its styles as runs and its alignments per paragraph. The tests
 * build a short text, change ranges of it and read the result back by run, position or paragraph.
 * Neighbouring runs with equal styles are merged, so the run count shows whether a change split or
 * joined them, and two texts that look alike compare equal. Style ranges are clamped into the
 * text, while a run or paragraph index out of bounds throws. The last test covers the alpha scale
 * that the text colours use.
 */
#include "framework/text/StyledText.h"
#include "framework/core/Exceptions.h"
#include "framework/pictures/ColorAlpha.h"
#include "tests/support/StyledTextPrinting.h"

#include <gtest/gtest.h>

using fw::StyledText;
using fw::TextAlignment;
using fw::TextStyle;

namespace {

TextStyle Bold()
{
    TextStyle style;
    style.Bold = true;
    return style;
}

} // namespace

TEST(StyledText, RestylingARangeSplitsRunsAndUndoingItMergesThemAgain)
{
    StyledText text(QStringLiteral("Hello world"));
    // A range is a start and a length: {2, 5} covers positions 2 to 6, "llo w", and leaves {0, 2}
    // and {7, 4} around it.
    text.SetBold(2, 5, true);
    ASSERT_EQ(text.StyleRunCount(), 3);
    EXPECT_EQ(text.StyleRunRange(0), (fw::Range{0, 2}));
    EXPECT_EQ(text.StyleRunRange(1), (fw::Range{2, 5}));
    EXPECT_EQ(text.StyleRunRange(2), (fw::Range{7, 4}));
    EXPECT_EQ(text.StyleRunText(1), "llo w");
    EXPECT_TRUE(text.StyleRunStyle(1).Bold);
    EXPECT_FALSE(text.StyleAt(1).Bold);
    EXPECT_TRUE(text.StyleAt(2).Bold);
    EXPECT_TRUE(text.StyleAt(6).Bold);
    EXPECT_FALSE(text.StyleAt(7).Bold);

    // A second attribute over an overlapping range splits the runs again.
    text.SetSize(5, 4, 30.5f);
    // The new range covers 5 to 8 and the bold one 2 to 6, so the borders are 2, 5, 7 and 9, which
    // makes five runs. Positions 5 and 6 have both attributes.
    ASSERT_EQ(text.StyleRunCount(), 5);
    EXPECT_EQ(text.StyleRunRange(2), (fw::Range{5, 2}));
    EXPECT_EQ(text.StyleRunStyle(2).Size, 30.5f);
    EXPECT_TRUE(text.StyleRunStyle(2).Bold);
    EXPECT_EQ(text.StyleRunRange(3), (fw::Range{7, 2}));
    EXPECT_EQ(text.StyleRunStyle(3).Size, 30.5f);
    EXPECT_FALSE(text.StyleRunStyle(3).Bold);
    EXPECT_EQ(text.StyleRunStyle(4).Size, 12);

    // 12 is the default size, so after both calls each run equals a default style again and all
    // five must merge into one.
    text.SetSize(0, text.Length(), 12);
    text.SetBold(0, text.Length(), false);
    EXPECT_EQ(text, StyledText(QStringLiteral("Hello world")));
    EXPECT_EQ(text.StyleRunCount(), 1);
}

TEST(StyledText, RangesAreClampedIntoTheText)
{
    // `bold` is the range expected to end up bold, {0, 0} for none, and `runs` the number of runs
    // left. A negative start moves to 0 but the length stays, so {-5, 2} marks "ab".
    struct Case {
        int start, length;
        fw::Range bold;
        int runs;
    };
    const Case cases[] = {
        {-5, 2, {0, 2}, 2},  // starts before the text: from 0, as a selection does
        {3, 100, {3, 3}, 2}, // runs past the end
        {0, 6, {0, 6}, 1},   // the whole text
        {4, 0, {0, 0}, 1},   // empty: nothing changes
        {4, -3, {0, 0}, 1},  // negative length: nothing changes
        {9, 2, {0, 0}, 1},   // beyond the end
    };
    for (const Case &c : cases) {
        StyledText text(QStringLiteral("abcdef"));
        text.SetBold(c.start, c.length, true);
        EXPECT_EQ(text.StyleRunCount(), c.runs) << c.start << ' ' << c.length;
        // No case leaves more than one bold run, so keeping the last one found is enough. Without
        // any, the {0, 0} stays and matches the table.
        fw::Range bold{0, 0};
        for (int r = 0; r < text.StyleRunCount(); ++r)
            if (text.StyleRunStyle(r).Bold)
                bold = text.StyleRunRange(r);
        EXPECT_EQ(bold, c.bold) << c.start << ' ' << c.length;
    }
}

TEST(StyledText, EverySetterChangesOnlyItsAttribute)
{
    StyledText text(QStringLiteral("abc"));
    text.SetFont(0, 3, QStringLiteral("DejaVu Serif"));
    text.SetSize(0, 3, 11.5f);
    text.SetItalic(0, 3, true);
    text.SetUnderline(0, 3, true);
    text.SetTextColor(0, 3, fw::WithAlpha(QColor(10, 20, 30), 128));
    ASSERT_EQ(text.StyleRunCount(), 1);
    const TextStyle &s = text.StyleRunStyle(0);
    EXPECT_EQ(s.Font, "DejaVu Serif");
    EXPECT_EQ(s.Size, 11.5f);
    EXPECT_FALSE(s.Bold);
    EXPECT_TRUE(s.Italic);
    EXPECT_TRUE(s.Underline);
    // The mask removes the alpha byte, which has its own check below; 10, 20, 30 is 0A, 14, 1E in
    // hex.
    EXPECT_EQ(s.TextColor.rgb() & RGB_MASK, 0x0A141Eu);
    EXPECT_EQ(fw::AlphaOf(s.TextColor), 128);

    TextStyle whole = Bold();
    whole.Size = 40;
    // Only the 'b' changes, which leaves 'a' and 'c' as separate runs: equal styles merge only
    // when they are neighbours.
    text.SetStyle(1, 1, whole);
    EXPECT_EQ(text.StyleAt(1), whole);
    EXPECT_EQ(text.StyleRunCount(), 3);
}

TEST(StyledText, AppendMergesEqualStylesAndCountsParagraphs)
{
    StyledText text;
    // An empty text has no run but still one paragraph, and asking for a style gives the default
    // one instead of throwing.
    EXPECT_EQ(text.StyleRunCount(), 0);
    EXPECT_EQ(text.ParagraphCount(), 1);
    EXPECT_EQ(text.StyleAt(0), TextStyle());
    text.Append(QStringLiteral("one\n"), {});
    text.Append(QStringLiteral("two"), {});
    // Appending nothing must leave no trace, whatever its style. The two runs in the end are
    // "one\ntwo" and the bold "\nthree".
    text.Append(QString(), Bold());
    text.Append(QStringLiteral("\nthree"), Bold());
    EXPECT_EQ(text.Text(), "one\ntwo\nthree");
    EXPECT_EQ(text.StyleRunCount(), 2);
    EXPECT_EQ(text.ParagraphCount(), 3);
    EXPECT_EQ(text.ParagraphOf(0), 0);
    EXPECT_EQ(text.ParagraphOf(3), 0); // the '\n' ends its own paragraph
    EXPECT_EQ(text.ParagraphOf(4), 1);
    EXPECT_EQ(text.ParagraphOf(8), 2);
    // A position past the end belongs to the last paragraph.
    EXPECT_EQ(text.ParagraphOf(99), 2);
}

// Many runs in mixed and fractional sizes and colours with alphas of their own; runs that
// differ only in alpha come to look alike once every alpha is the same.
TEST(StyledText, RestyleEveryRunGivesWhatRestylingRunByRunGives)
{
    // Neighbouring pairs differ in size, so only the two runs within a pair can merge.
    const float sizes[] = {12, 10.5f, 7.25f, 13, 0.1f};
    StyledText text;
    for (int i = 0; i < 400; ++i) {
        const int pair = i / 2; // the two runs of a pair differ in alpha only
        TextStyle style;
        style.Size = sizes[pair % 5];
        style.Bold = pair % 3 == 0;
        style.Italic = pair % 7 == 0;
        style.TextColor = fw::WithAlpha(QColor(pair % 256, 40, 200), i % 2 ? 30 : 200);
        text.Append(i % 40 == 39 ? QStringLiteral("run\n") : QStringLiteral("run "), style);
    }
    text.SetParagraphAlignment(3, TextAlignment::Right);
    // The same function serves both ways of restyling, so rounding cannot make them differ: 10.5
    // becomes 25 in both. The common alpha of 90 is what makes the runs of a pair equal, turning
    // 400 runs into 200.
    const auto change = [](TextStyle &style) {
        style.Size = float(double(style.Size) * (1000 / 420.0));
        style.TextColor = fw::WithAlpha(style.TextColor, 90);
    };
    StyledText runByRun = text;
    // The ranges are read from `text`, which stays as it is. The runs of `runByRun` merge as the
    // loop goes on, so its own indices would shift; positions stay valid because the characters do
    // not change.
    for (int r = 0; r < text.StyleRunCount(); ++r) {
        TextStyle style = text.StyleRunStyle(r);
        change(style);
        runByRun.SetStyle(text.StyleRunRange(r).StartPos, text.StyleRunRange(r).Length, style);
    }
    // If nothing merged, the comparison below would not show that RestyleEveryRun merges too.
    ASSERT_LT(runByRun.StyleRunCount(), text.StyleRunCount()); // some runs merged

    StyledText atOnce = text;
    atOnce.RestyleEveryRun(change);
    EXPECT_EQ(atOnce, runByRun);

    StyledText empty;
    empty.RestyleEveryRun(change);
    EXPECT_EQ(empty, StyledText());
}

TEST(StyledText, AlignmentIsPerParagraph)
{
    StyledText text(QStringLiteral("a\nbb\n\ncc"));
    ASSERT_EQ(text.ParagraphCount(), 4);
    // Position 3 is the second 'b', in paragraph 1.
    text.SetAlignment(3, 0, TextAlignment::Center); // a caret sets its own paragraph
    EXPECT_EQ(text.ParagraphAlignment(1), TextAlignment::Center);
    EXPECT_EQ(text.ParagraphAlignment(0), TextAlignment::Default);
    text.SetAlignment(0, 3, TextAlignment::Right); // "a\nb" touches paragraphs 0 and 1
    EXPECT_EQ(text.ParagraphAlignment(0), TextAlignment::Right);
    EXPECT_EQ(text.ParagraphAlignment(1), TextAlignment::Right);
    EXPECT_EQ(text.ParagraphAlignment(2), TextAlignment::Default);
    text.SetParagraphAlignment(3, TextAlignment::Left);
    // The position just behind the last character still belongs to the last paragraph, as a caret
    // there does.
    EXPECT_EQ(text.AlignmentAt(text.Length()), TextAlignment::Left);
    EXPECT_THROW(text.ParagraphAlignment(4), fw::OutOfBoundsException);
    EXPECT_THROW(text.SetParagraphAlignment(-1, TextAlignment::Left), fw::OutOfBoundsException);
}

TEST(StyledText, RunAccessOutsideTheRunsThrows)
{
    StyledText text(QStringLiteral("x"));
    // With a single run, 1 is the first index out of bounds; an empty text has no run, so even 0
    // throws.
    EXPECT_THROW(text.StyleRunRange(1), fw::OutOfBoundsException);
    EXPECT_THROW(text.StyleRunStyle(-1), fw::OutOfBoundsException);
    EXPECT_THROW(StyledText().StyleRunText(0), fw::OutOfBoundsException);
}

TEST(StyledText, EqualityComparesWhatTheTextShows)
{
    TextStyle red;
    red.TextColor = QColor(255, 0, 0);
    TextStyle redFromHsv;
    redFromHsv.TextColor = QColor::fromHsv(0, 255, 255);
    // Both colours are the same red, but QColor's own comparison tells an HSV colour from an RGB
    // one, so the text has to compare what is shown.
    EXPECT_EQ(StyledText(QStringLiteral("x"), red), StyledText(QStringLiteral("x"), redFromHsv));

    TextStyle translucent = red;
    // A single step of alpha is enough to make two texts differ.
    translucent.TextColor = fw::WithAlpha(red.TextColor, 1);
    EXPECT_NE(StyledText(QStringLiteral("x"), red), StyledText(QStringLiteral("x"), translucent));

    StyledText centred(QStringLiteral("x"));
    centred.SetParagraphAlignment(0, TextAlignment::Center);
    EXPECT_NE(centred, StyledText(QStringLiteral("x")));
}

TEST(ColorAlpha, RunsOppositeToQt)
{
    struct Case {
        int alpha;
        int qtAlpha;
        int back;
    };
    // The framework's 0 is opaque and 255 fully transparent, so Qt's value is 255 minus it: 128
    // gives 127 and comes back as 128. Values outside the scale are clamped first, -5 to 0 and 300
    // to 255.
    const Case cases[] = {{0, 255, 0}, {128, 127, 128}, {255, 0, 255}, {-5, 255, 0}, {300, 0, 255}};
    for (const Case &c : cases) {
        const QColor color = fw::WithAlpha(QColor(1, 2, 3), c.alpha);
        EXPECT_EQ(color.alpha(), c.qtAlpha) << c.alpha;
        EXPECT_EQ(fw::AlphaOf(color), c.back) << c.alpha;
        EXPECT_EQ(color.rgb() & RGB_MASK, 0x010203u);
    }
}
