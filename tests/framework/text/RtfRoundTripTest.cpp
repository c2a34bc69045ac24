/*
 * Checks fw::ToRTF and fw::FromRTF against each other: a text that is written and read back must
 * equal the original. The table roundTrips feeds the first two tests, so a text added there is
 * checked both for its round trip and for output in printable ASCII. The last test compares the
 * exact output for two short runs, so a change in the choice or order of control words shows there
 * even when the reader would accept it.
 */
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "tests/support/StyledTextPrinting.h"

#include <functional>
#include <gtest/gtest.h>

using fw::StyledText;
using fw::TextAlignment;
using fw::TextStyle;

namespace {

TextStyle Style(const QString &font, float size, bool bold = false, bool italic = false, bool underline = false,
                QColor color = QColor(0, 0, 0))
{
    TextStyle style;
    style.Font = font;
    style.Size = size;
    style.Bold = bold;
    style.Italic = italic;
    style.Underline = underline;
    style.TextColor = color;
    return style;
}

// Alignments go to the paragraphs by position, from 0. The text is taken by value, so the change
// stays in the returned copy.
StyledText Aligned(StyledText text, std::initializer_list<TextAlignment> alignments)
{
    int paragraph = 0;
    for (const TextAlignment alignment : alignments)
        text.SetParagraphAlignment(paragraph++, alignment);
    return text;
}

struct RoundTrip {
    const char *name;
    // A function and not a finished text, so each test builds its own when it runs.
    std::function<StyledText()> make;
};

const RoundTrip roundTrips[] = {
    {"empty", [] { return StyledText(); }},
    {"empty but centred", [] { return Aligned(StyledText(), {TextAlignment::Center}); }},
    {"plain", [] { return StyledText(QStringLiteral("Hello")); }},
    {"every attribute",
     [] {
         return StyledText(QStringLiteral("All"),
                           Style("DejaVu Serif", 16, true, true, true, fw::WithAlpha(QColor(12, 34, 56), 128)));
     }},
    {"two fonts, sizes 16 and 110, mixed runs",
     [] {
         StyledText t;
         t.Append(QStringLiteral("Big "), Style("DejaVu Sans", 110, true));
         t.Append(QStringLiteral("small "), Style("DejaVu Serif", 16, false, true));
         t.Append(QStringLiteral("red"), Style("DejaVu Serif", 16, false, false, true, QColor(255, 0, 0)));
         t.Append(QStringLiteral(" blue"), Style("DejaVu Sans", 16, false, false, false, QColor(0, 0, 255)));
         return t;
     }},
    {"alignment per paragraph",
     [] {
         return Aligned(StyledText(QStringLiteral("left\ncentre\nright\ndefault")),
                        {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right, TextAlignment::Default});
     }},
    {"centred paragraphs, empty ones and a final break",
     [] {
         // Four line feeds make five paragraphs, the last one empty, and each has its alignment in
         // the list below. Empty paragraphs must keep theirs too.
         return Aligned(StyledText(QStringLiteral("one\n\n\ntwo\n")),
                        {TextAlignment::Center, TextAlignment::Center, TextAlignment::Default, TextAlignment::Center,
                         TextAlignment::Right});
     }},
    {"a paragraph break in a style of its own",
     [] {
         // The break has its own size and weight, which must not be taken from the text on either
         // side of it.
         StyledText t;
         t.Append(QStringLiteral("a"), Style("System", 12));
         t.Append(QStringLiteral("\n"), Style("System", 30, true));
         t.Append(QStringLiteral("b"), Style("System", 12));
         return t;
     }},
    {"non-ASCII and beyond the basic plane",
     [] {
         return StyledText(
             QStringLiteral("Z\u00FCrich \u20AC \u65E5\u672C \u00A9 e\u0301 \U0001F600\U0001F4F8 \uFFFD\u00A0x"));
     }},
    {"braces and backslashes", [] { return StyledText(QStringLiteral("a{b}c\\d \\par {\\rtf1 x} \\u65? \\'41 }{")); }},
    {"text that looks like words after a control word",
     [] {
         // Each run starts with characters that could be taken for part of the control word before
         // it: a space that ends the word, or -3 as its number. The writer must keep the two
         // apart.
         StyledText t;
         t.Append(QStringLiteral(" 12 leading space"), Style("System", 12, true));
         t.Append(QStringLiteral("-3 minus"), Style("System", 12));
         t.Append(QStringLiteral("? ;"), Style("System", 12, false, true));
         return t;
     }},
    {"sizes that are no whole number of half points",
     [] {
         // \fs holds whole half points: 11.5 fits as 23, but 10.25 would need 20.5. Such sizes
         // survive only if the exact value is written as well.
         StyledText t;
         for (const float size : {11.5f, 48.0f, 23.809524f, 0.5f, 10.25f, 1000.0f, 0.1f})
             t.Append(QStringLiteral("s "), Style("System", size));
         return t;
     }},
    {"alpha 0, 128 and 255",
     [] {
         // Only the alpha differs from run to run. The 255 after 128 shows that a partial alpha
         // does not carry over to the next run.
         StyledText t;
         for (const int alpha : {0, 128, 255, 1, 0})
             t.Append(QStringLiteral("x"),
                      Style("System", 12, false, false, false, fw::WithAlpha(QColor(200, 100, 50), alpha)));
         return t;
     }},
    {"CR, LF, tab and line separators",
     [] { return StyledText(QStringLiteral("a\tb\r\nc\rd\ne\u2028f\u2029g\x01h")); }},
    {"font names that need escaping",
     [] {
         // A semicolon ends an entry in the font table and braces end or open groups, so inside a
         // name they have to be escaped, as do characters beyond ASCII.
         StyledText t;
         t.Append(QStringLiteral("a"), Style(QStringLiteral("\u30D2\u30E9\u30AE\u30CE\u89D2\u30B4"), 12));
         t.Append(QStringLiteral("b"), Style(QStringLiteral("Odd;Name {x} \\y"), 12));
         return t;
     }},
};

} // namespace

TEST(Rtf, RoundTripsEveryAttribute)
{
    for (const RoundTrip &c : roundTrips) {
        const StyledText original = c.make();
        const QString rtf = fw::ToRTF(original);
        const StyledText back = fw::FromRTF(rtf);
        EXPECT_EQ(back, original) << c.name << "\n" << rtf.toStdString();
    }
}

TEST(Rtf, OutputIsOneLineOfPrintableAscii)
{
    for (const RoundTrip &c : roundTrips) {
        const QString rtf = fw::ToRTF(c.make());
        EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1"))) << c.name;
        EXPECT_TRUE(rtf.endsWith(QLatin1Char('}'))) << c.name;
        // The range from space to tilde shuts out CR and LF as well, which is what keeps the
        // output on one line.
        for (const QChar ch : rtf)
            ASSERT_TRUE(ch >= u' ' && ch <= u'~') << c.name << ": U+" << std::hex << int(ch.unicode());
    }
}

// What other RTF readers see: plain words they know, our extras in ignorable groups.
TEST(Rtf, WritesStandardWordsAndHidesItsExtras)
{
    StyledText t;
    t.Append(QStringLiteral("Hi"), Style("DejaVu Sans", 16, true, false, false, QColor(255, 0, 0)));
    t.Append(QStringLiteral("\u00E9"),
             Style("DejaVu Sans", 11.25f, false, false, true, fw::WithAlpha(QColor(0, 0, 255), 64)));
    t.SetParagraphAlignment(0, TextAlignment::Center);
    EXPECT_EQ(fw::ToRTF(t).toStdString(), "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}"
                                          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                          "\\pard\\qc\\plain\\f0\\fs32\\b\\cf1 Hi"
                                          "\\plain\\f0\\fs23\\ul\\cf2{\\*\\fwsize 11.25}{\\*\\fwalpha 64}\\u233?}");
}
