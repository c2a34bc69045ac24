/*
 * Gives fw::FromRTF input that mostly comes from elsewhere and checks the text, paragraphs and
 * styles it returns. A table of short inputs covers syntax, character sets and damage, and three
 * tests then look at styles, in a small sample and in two whole documents. The last test uses
 * random and mutated input, for which no expected text exists: it writes the result with
 * fw::ToRTF, reads that again and requires the same StyledText. The tests share no state.
 */
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "tests/support/StyledTextPrinting.h"

#include <gtest/gtest.h>
#include <random>

using fw::StyledText;
using fw::TextAlignment;

namespace {

// Puts depth opening braces between the header and inner: Nested(2, "x", true) gives {\rtf1 {{x}}
// end}. The word after the closing braces shows that the reader counted its way back to the outer
// group, even from beyond the depth it keeps state for. Without closed the input simply stops
// after inner, as a truncated file does.
QString Nested(int depth, const QString &inner, bool closed)
{
    return QStringLiteral("{\\rtf1 ") + QString(depth, QLatin1Char('{')) + inner +
           (closed ? QString(depth, QLatin1Char('}')) + QStringLiteral(" end}") : QString());
}

} // namespace

TEST(RtfReader, ToleratesWhatOtherWritersAndDamagedFilesHold)
{
    // Damage costs as little text as possible. A broken \' escape loses only its two marks, so
    // \'4g reads as 4g, and a truncated file keeps what came before the cut. The brace that
    // matches the first one ends the document, so in {\rtf1 {a}}}b} the b is no longer text.
    struct Case {
        const char *name;
        // In the input a raw line end is no text: a, CR LF, b reads as ab. A backslash before the
        // line end makes it a paragraph break, and CR LF then counts as one. Input without the RTF
        // header is taken as plain text, where each CR LF, CR or LF becomes one line feed.
        QString rtf;
        // The expected text holds a line feed for a paragraph break and U+2028 for \line.
        QString text;
    };
    const Case cases[] = {
        {"unknown control words", QStringLiteral("{\\rtf1\\foo\\bar12 Hello \\zzz-5 World\\cocoartf2639}"),
         QStringLiteral("Hello World")},
        {"ignorable groups", QStringLiteral("{\\rtf1 A{\\*\\unknowndest secret {nested \\par}}B{\\*\\fwfuture 1}}"),
         QStringLiteral("AB")},
        {"tables, style sheet and document info",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 "
                        "Normal;}}{\\info{\\title T}{\\author X}}{\\*\\generator G;}Body}"),
         QStringLiteral("Body")},
        {"pictures, hex and binary data",
         QStringLiteral("{\\rtf1 a{\\pict\\pngblip 89504e47{\\*\\blipuid 00}}b{\\pict\\bin4 }}{{}c}"),
         QStringLiteral("abc")},
        {"field result kept, instruction skipped",
         QStringLiteral("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}"),
         QStringLiteral("link")},
        {"truncated in the text", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b Hel"), QStringLiteral("Hel")},
        {"truncated in a table", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Ari"), QString()},
        {"truncated after a backslash", QStringLiteral("{\\rtf1 abc\\"), QStringLiteral("abc")},
        {"truncated escape", QStringLiteral("{\\rtf1 abc\\'4"), QStringLiteral("abc4")},
        {"broken escape", QStringLiteral("{\\rtf1 a\\'zzb\\'4g}"), QStringLiteral("azzb4g")},
        {"100000 nested groups", Nested(100000, QStringLiteral("deep"), true), QStringLiteral("deep end")},
        {"100000 open groups, truncated", Nested(100000, QStringLiteral("deep"), false), QStringLiteral("deep")},
        {"tables and private groups beyond the nesting limit",
         Nested(5000, QStringLiteral("{\\*\\fwalpha 9}{\\fonttbl{\\f0 X;}}{\\colortbl;}text"), true),
         QStringLiteral("text end")},
        {"nested ignorable groups",
         Nested(0, QStringLiteral("{\\*\\x") + QString(50000, QLatin1Char('{')) + "}", false), QString()},
        {"unbalanced closing braces", QStringLiteral("{\\rtf1 {a}}}b}"), QStringLiteral("a")},
        {"text after the document", QStringLiteral("{\\rtf1 a} trailing {\\b x}"), QStringLiteral("a")},
        {"negative \\u and surrogate pairs", QStringLiteral("{\\rtf1\\uc1\\u-10179?\\u-8704? \\u-3913?\\u8364?}"),
         QStringLiteral("\U0001F600 \uF0B7\u20AC")},
        {"unsigned \\u with \\uc0", QStringLiteral("{\\rtf1\\uc0\\u55357 \\u56568 x\\u233 y}"),
         QStringLiteral("\U0001F4F8x\u00E9y")},
        {"\\uc2 skips two fallback characters", QStringLiteral("{\\rtf1\\uc2\\u8364\\'80\\'80X\\u8364\\'80}"),
         QStringLiteral("\u20ACX\u20AC")},
        {"a fallback control word is not obeyed", QStringLiteral("{\\rtf1\\u8220\\ldblquote q}"),
         QStringLiteral("\u201Cq")},
        {"\\uc is scoped to its group", QStringLiteral("{\\rtf1{\\uc0\\u233 a}\\u233 bc}"),
         QStringLiteral("\u00E9a\u00E9c")},
        {"lone surrogates", QStringLiteral("{\\rtf1 a\\u-10179?b\\u-8704?c\\u-10179?}"),
         QStringLiteral("a\uFFFDb\uFFFDc\uFFFD")},
        {"out-of-range numbers",
         QStringLiteral("{\\rtf1\\fs99999999999999 a\\cf-5 b\\u99999999 c\\uc-3 d\\f77777777777 e}"),
         QStringLiteral("abde")},
        {"\\'hh in Windows-1252", QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\'93q\\'94\\'85}"),
         QStringLiteral("caf\u00E9 \u20AC \u201Cq\u201D\u2026")},
        {"\\'hh in Mac Roman", QStringLiteral("{\\rtf1\\mac caf\\'8e \\'db \\'d2\\'a5}"),
         QStringLiteral("caf\u00E9 \u20AC \u201C\u2022")},
        {"\\'hh in a code page Qt converts", QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}"),
         QStringLiteral("\u041F\u0440\u0438")},
        {"\\'hh in the font's character set",
         QStringLiteral(
             "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial Cyr;}{\\f1\\fcharset0 Arial;}}\\f0\\'cf\\f1\\'cf}"),
         QStringLiteral("\u041F\u00CF")},
        {"\\line, \\tab, \\par, \\pard, \\plain", QStringLiteral("{\\rtf1\\b x\\plain y\\line z\\tab w\\par\\pard v}"),
         QStringLiteral("xy\u2028z\tw\nv")},
        {"control symbols", QStringLiteral("{\\rtf1 a\\~b\\-c\\_d\\\\e\\{f\\}\\|\\:}"),
         QStringLiteral("a\u00A0bc\u2011d\\e{f}")},
        {"named characters", QStringLiteral("{\\rtf1\\lquote\\rquote\\emdash\\endash\\bullet}"),
         QStringLiteral("\u2018\u2019\u2014\u2013\u2022")},
        {"line ends in the file, and a backslash before one", QStringLiteral("{\\rtf1 a\r\nb\\\nc\\\r\nd}"),
         QStringLiteral("ab\nc\nd")},
        {"raw tab and raw control characters",
         QStringLiteral("{\\rtf1 a\tb\x01\x1F"
                        "c}"),
         QStringLiteral("a\tbc")},
        {"leading blanks and a byte order mark", QStringLiteral("\uFEFF \r\n{\\rtf1 x}"), QStringLiteral("x")},
        {"not RTF: plain text with line ends", QStringLiteral("Hello\r\nWorld\rand\nmore"),
         QStringLiteral("Hello\nWorld\nand\nmore")},
        {"not RTF: braces and backslashes", QStringLiteral("{not rtf} \\b x"), QStringLiteral("{not rtf} \\b x")},
        {"not RTF: empty", QString(), QString()},
        {"only the header", QStringLiteral("{\\rtf"), QString()},
    };
    for (const Case &c : cases) {
        const StyledText text = fw::FromRTF(c.rtf);
        EXPECT_EQ(text.Text(), c.text) << c.name;
        // An empty text still has one paragraph. U+2028 does not count, so the case with \line and
        // \par has two paragraphs, not three.
        EXPECT_EQ(text.ParagraphCount(), c.text.count(QLatin1Char('\n')) + 1) << c.name;
    }
}

TEST(RtfReader, StylesOfForeignRtfAndItsTables)
{
    // The letters x, y, z, w and v sit at indexes 0 to 4, one for each style checked. The colour
    // table has two entries, the empty default and red, so \cf7 points past its end. \b directly
    // followed by \b0 must leave z without bold.
    const StyledText t =
        fw::FromRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}}"
                                   "{\\colortbl;\\red255\\green0\\blue0;}\\f1\\fs23 x\\cf7\\ulw y\\cf1\\ul0\\b\\b0\\i "
                                   "z\\plain w{\\*\\fwalpha 999}v}"));
    ASSERT_EQ(t.Text(), "xyzwv");
    EXPECT_EQ(t.StyleAt(0).Font, "Courier New");
    // \fs counts half points, so \fs23 is 11.5 points.
    EXPECT_EQ(t.StyleAt(0).Size, 11.5f);
    EXPECT_EQ(t.StyleAt(1).TextColor, QColor(0, 0, 0)); // a colour the table lacks is the default
    EXPECT_TRUE(t.StyleAt(1).Underline);
    EXPECT_EQ(t.StyleAt(2).TextColor, QColor(255, 0, 0));
    EXPECT_FALSE(t.StyleAt(2).Underline);
    EXPECT_FALSE(t.StyleAt(2).Bold);
    EXPECT_TRUE(t.StyleAt(2).Italic);
    EXPECT_EQ(t.StyleAt(3), fw::TextStyle{QStringLiteral("Arial")}); // \plain: \deff0 at 12 points
    EXPECT_EQ(fw::AlphaOf(t.StyleAt(4).TextColor), 255);             // clamped

    // A table whose first entry is a colour, not the empty default one.
    const StyledText red = fw::FromRTF(QStringLiteral("{\\rtf1{\\colortbl\\red255\\green0\\blue0;;}\\cf0 r\\cf1 d}"));
    // A semicolon ends each entry, so here entry 0 is red and entry 1 is empty, which gives black.
    // Treating \cf0 as the default without looking at the table would fail.
    EXPECT_EQ(red.StyleAt(0).TextColor, QColor(255, 0, 0));
    EXPECT_EQ(red.StyleAt(1).TextColor, QColor(0, 0, 0));
}

// As a word processor on the Mac writes it, line ends and all.
TEST(RtfReader, ReadsAWordProcessorsDocument)
{
    // The font table is one group with semicolons between the fonts, not a group for each. The
    // line ends between the control words must add nothing to the text; the only paragraph break
    // is the backslash before a line end, after the emoji. The expanded colour table is ignorable,
    // so \cf numbers refer to the plain one.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
        "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset0 "
        "Didot-Bold;\\f2\\fnil\\fcharset0 AppleColorEmoji;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;\\red251\\green0\\blue7;\\red0\\green0\\blue0;}\n"
        "{\\*\\expandedcolortbl;;\\cssrgb\\c100000\\c12195\\c0;\\cssrgb\\c0\\c0\\c0;}\n"
        "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
        "\\pard\\tx566\\tx1133\\tx1700\\pardirnatural\\qc\\partightenfactor0\n"
        "\n"
        "\\f0\\fs48 \\cf2 \\'a9 Studio \n"
        "\\f1\\b\\fs96 \\cf3 Lumi\\'e8re\n"
        "\\f2\\b0\\fs48 \\uc0\\u55357 \\u56568 \\\n"
        "\\pard\\tx566\\pardirnatural\\partightenfactor0\n"
        "\n"
        "\\f0\\i\\fs24 \\cf3 \\ul right\\ulnone  & left}");
    const StyledText t = fw::FromRTF(rtf);
    ASSERT_EQ(t.Text(), QStringLiteral("\u00A9 Studio Lumi\u00E8re\U0001F4F8\nright & left"));
    ASSERT_EQ(t.ParagraphCount(), 2);
    EXPECT_EQ(t.ParagraphAlignment(0), TextAlignment::Center);
    // The second \pard clears the centring that \qc set, and no new alignment follows it.
    EXPECT_EQ(t.ParagraphAlignment(1), TextAlignment::Default);
    const fw::TextStyle studio = t.StyleAt(0);
    EXPECT_EQ(studio.Font, "Helvetica");
    EXPECT_EQ(studio.Size, 24);
    EXPECT_EQ(studio.TextColor, QColor(251, 0, 7));
    const fw::TextStyle lumiere = t.StyleAt(9);
    EXPECT_EQ(lumiere.Font, "Didot-Bold");
    EXPECT_EQ(lumiere.Size, 48);
    EXPECT_TRUE(lumiere.Bold);
    EXPECT_EQ(t.StyleAt(16).Font, "AppleColorEmoji");
    EXPECT_FALSE(t.StyleAt(16).Bold);
    const int right = int(t.Text().indexOf(QLatin1String("right")));
    EXPECT_TRUE(t.StyleAt(right).Underline);
    EXPECT_TRUE(t.StyleAt(right).Italic);
    EXPECT_EQ(t.StyleAt(right).Size, 12);
    EXPECT_FALSE(t.StyleAt(right + 5).Underline);
}

// As a word processor on Windows writes it: nested tables, panose, style sheet, theme data.
TEST(RtfReader, ReadsAWindowsWordProcessorsDocument)
{
    // Font numbers are names, not positions: \f37 is the second font in the table. The \af and
    // \afs words describe the font for other scripts and must not replace \f and \fs. The panose
    // groups sit inside the font entries and must stay out of the font names.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch37\\deflang2057\r\n"
        "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
        "{\\f37\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020f0502020204030204}Calibri;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\widctlpar\\f37\\fs22 \\snext0 \\sqformat \\spriority0 Normal;}}\r\n"
        "{\\*\\rsidtbl \\rsid1652470}{\\info{\\author Jane Doe}{\\creatim\\yr2024\\mo3\\dy5}}\r\n"
        "\\pard\\plain \\ltrpar\\qr \\li0\\ri0\\sa160\\rtlch\\fcs1 \\af0\\afs22 \\ltrch\\fcs0 \\f37\\fs22\\lang2057 "
        "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\b\\cf2\\insrsid1652470 Draft }{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
        "\\insrsid1652470 \\'96 do not copy\\par }\r\n"
        "{\\*\\themedata 504b030414000600}\r\n}");
    const StyledText t = fw::FromRTF(rtf);
    ASSERT_EQ(t.Text(), QStringLiteral("Draft \u2013 do not copy\n"));
    EXPECT_EQ(t.ParagraphAlignment(0), TextAlignment::Right);
    EXPECT_EQ(t.StyleAt(0).Font, "Calibri");
    EXPECT_EQ(t.StyleAt(0).Size, 11);
    EXPECT_TRUE(t.StyleAt(0).Bold);
    EXPECT_EQ(t.StyleAt(0).TextColor, QColor(0, 0, 255));
    // Index 6 is the dash, the first character of the second group. Bold and blue were set inside
    // the first group and end with it.
    EXPECT_FALSE(t.StyleAt(6).Bold);
    EXPECT_EQ(t.StyleAt(6).TextColor, QColor(0, 0, 0));
}

// Random and mutated input must not crash, and whatever it reads as must survive our own round trip.
TEST(RtfReader, RandomInputNeverCrashesAndReadsBackStably)
{
    // A fixed seed gives the same inputs on each run, so the index in a failure message is enough
    // to find the input again.
    std::mt19937 random(20240517);
    // Single UTF-16 units are picked from this string, so characters that stand in it several
    // times, such as braces and backslashes, come up more often, and the emoji can come up as half
    // a surrogate pair.
    const QString alphabet = QStringLiteral("{}{}\\\\\\'*;-0123456789abcdefu uc par pard b i ul f fs cf bin pict "
                                            "fonttbl colortbl fwalpha fwsize qc\r\n\t\u00E9\U0001F600");
    // The sample mixes characters to escape, a paragraph break, two fonts, a partial alpha and an
    // alignment, so that mutations hit many kinds of control words.
    StyledText sample;
    sample.Append(QStringLiteral("Sample \u00E9\U0001F600 {x}\\"), {});
    sample.Append(QStringLiteral("\nbold\tline"), fw::TextStyle{QStringLiteral("DejaVu Sans"), 11.5f, true});
    sample.SetTextColor(3, 9, fw::WithAlpha(QColor(9, 8, 7), 77));
    sample.SetParagraphAlignment(1, TextAlignment::Right);
    const QString seed = fw::ToRTF(sample);

    for (int i = 0; i < 4000; ++i) {
        QString input;
        switch (i % 4) {
        case 0: // random characters of RTF's own syntax
            input = QStringLiteral("{\\rtf1 ");
            for (int n = int(random() % 300); n > 0; --n)
                input += alphabet[qsizetype(random() % alphabet.size())];
            break;
        case 1: { // random bytes
            QByteArray bytes(qsizetype(random() % 300), '\0');
            for (char &b : bytes)
                b = char(random());
            // Every other byte input gets the header and goes through the RTF parser; the rest
            // nearly all count as plain text.
            if (i % 8 == 1)
                bytes.prepend("{\\rtf1");
            // UTF-8 decoding turns invalid bytes into U+FFFD, while Latin-1 keeps each byte as the
            // character of the same number.
            input = i % 3 == 0 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
            break;
        }
        // Remainders 2 and 3 both come here, so half of the 4000 inputs are mutations.
        default: { // our own output, mutated and cut
            input = seed;
            for (int n = int(random() % 6); n > 0; --n) {
                // The modulo needs an input that isn't empty. Five mutations remove at most 35
                // characters, fewer than the seed has.
                const qsizetype at = qsizetype(random() % input.size());
                switch (random() % 3) {
                case 0: input[at] = alphabet[qsizetype(random() % alphabet.size())]; break;
                case 1: input.remove(at, qsizetype(random() % 8)); break;
                default: input.insert(at, input.mid(qsizetype(random() % input.size()), 12)); break;
                }
            }
            // With size + 1 the cut can fall anywhere, from an empty input to one left whole.
            input.truncate(qsizetype(random() % (input.size() + 1)));
            break;
        }
        }
        const StyledText read = fw::FromRTF(input);
        // The result is compared with its own round trip and not with the input, since damaged
        // input may lose things on the first reading. After that nothing more may change.
        ASSERT_EQ(fw::FromRTF(fw::ToRTF(read)), read) << "input " << i << ": " << input.toStdString();
    }
}
