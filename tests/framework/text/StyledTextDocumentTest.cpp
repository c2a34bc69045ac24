/*
 * Carries styled text into a QTextDocument and back and checks that nothing is lost or added. One
 * sample with mixed styles, alignments and separators serves several tests: it goes through a
 * document, through RTF as well, and is looked at in between as Qt formats. Other tests start from
 * the Qt side, with a document edited through a cursor, or from text whose characters Qt would
 * take for paragraph breaks. The rule behind them is one block per paragraph, with equal positions
 * on both sides.
 */
#include "framework/text/StyledTextDocument.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "tests/support/StyledTextPrinting.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using fw::StyledText;
using fw::TextAlignment;
using fw::TextStyle;

namespace {

// Three paragraphs, the middle one empty. The first '\n' has a style that no visible character
// shares, so a conversion that drops the format of a break is found out. The emoji takes two
// UTF-16 units, which puts " plain" at positions 6 to 11.
StyledText Sample()
{
    TextStyle big{QStringLiteral("DejaVu Serif"), 23.809524f, true, false, true, fw::WithAlpha(QColor(255, 0, 0), 128)};
    TextStyle plain{QStringLiteral("System"), 10};
    TextStyle separator{QStringLiteral("DejaVu Sans"), 30, false, true};
    StyledText t;
    t.Append(QStringLiteral("Big \U0001F600"), big);
    t.Append(QStringLiteral(" plain\u2028line"), plain);
    t.Append(QStringLiteral("\n"), separator);
    t.Append(QStringLiteral("\n"), plain);
    t.Append(QStringLiteral("last\tone"), big);
    t.SetParagraphAlignment(0, TextAlignment::Center);
    t.SetParagraphAlignment(1, TextAlignment::Right);
    t.SetParagraphAlignment(2, TextAlignment::Left);
    return t;
}

} // namespace

TEST(StyledTextDocument, RoundTripsThroughADocument)
{
    // The empty text matters because a document has one block even when empty, which must read
    // back as a text without runs.
    const StyledText cases[] = {Sample(), StyledText(),
                                StyledText(QStringLiteral("x"), TextStyle{QStringLiteral("System"), 7.5f})};
    for (const StyledText &original : cases) {
        QTextDocument document;
        fw::ToDocument(original, document);
        EXPECT_EQ(fw::FromDocument(document), original);
        EXPECT_EQ(StyledText(&document), original);
        EXPECT_EQ(document.blockCount(), original.ParagraphCount());
        // Only the sizes can be compared: toPlainText() turns U+2028 into '\n' too, one character
        // for one.
        EXPECT_EQ(document.toPlainText().size(), original.Text().size());
    }
}

TEST(StyledTextDocument, DocumentCarriesQtFormats)
{
    QTextDocument document;
    fw::ToDocument(Sample(), document);
    const QTextBlock first = document.begin();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(document.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    QTextCursor cursor(&document);
    // A cursor reports the format of the character before it, so position 0 would not do for
    // reading the 'B'.
    cursor.setPosition(1); // after 'B'
    const QTextCharFormat format = cursor.charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    EXPECT_EQ(float(format.fontPointSize()), 23.809524f);
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_EQ(format.foreground().color().alpha(), 127); // Qt's alpha for the framework's 128

    cursor.setPosition(8); // inside " plain": the default font's family is left open
    EXPECT_FALSE(cursor.charFormat().hasProperty(QTextFormat::FontFamilies));
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 10.0);
}

TEST(StyledTextDocument, ReadsWhatEditingTheDocumentDid)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("abc\rdef\nghi"));
    cursor.setPosition(1);
    cursor.setPosition(5, QTextCursor::KeepAnchor); // "bc", the break, "d"
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // A block format applies to each block the selection touches, so the first two paragraphs turn
    // right as a whole and "ghi" keeps the default.
    cursor.mergeBlockFormat(right);

    const StyledText t = fw::FromDocument(document);
    EXPECT_EQ(t.Text(), "abc\ndef\nghi"); // Qt opened a block at CR and at LF
    ASSERT_EQ(t.StyleRunCount(), 3);
    // The run covers four characters because the break between "bc" and "d" took the bold format
    // as well.
    EXPECT_EQ(t.StyleRunRange(1), (fw::Range{1, 4}));
    EXPECT_TRUE(t.StyleRunStyle(1).Bold);
    // The default font here is DejaVu Sans, yet text without a family reads as "System"; only the
    // size is taken from the default font.
    EXPECT_EQ(t.StyleRunStyle(0).Font, "System");
    EXPECT_EQ(t.StyleRunStyle(0).Size, 9); // the document's default size where the text has none
    EXPECT_EQ(t.ParagraphAlignment(0), TextAlignment::Right);
    EXPECT_EQ(t.ParagraphAlignment(1), TextAlignment::Right);
    EXPECT_EQ(t.ParagraphAlignment(2), TextAlignment::Default);

    QTextCharFormat singleFamily; // as formats made before Qt 6 hold it
    singleFamily.setProperty(QTextFormat::FontFamily, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(fw::FromCharFormat(singleFamily, QFont()).Font, "DejaVu Serif");
}

TEST(StyledTextDocument, KeepsOneBlockPerParagraph)
{
    // CR and U+2029 would each open a block in Qt; inside a paragraph they become line separators.
    StyledText t(QStringLiteral("a\rb\u2029c\nd"));
    // Only '\n' separates paragraphs, so index 1 is "d". Had CR opened a block, the centring would
    // have landed on "b".
    t.SetParagraphAlignment(1, TextAlignment::Center);
    QTextDocument document;
    fw::ToDocument(t, document);
    EXPECT_EQ(document.blockCount(), 2);
    EXPECT_FALSE(document.begin().blockFormat().hasProperty(QTextFormat::BlockAlignment)); // Default
    const StyledText back = fw::FromDocument(document);
    EXPECT_EQ(back.Text(), QStringLiteral("a\u2028b\u2028c\nd"));
    EXPECT_EQ(back.ParagraphAlignment(1), TextAlignment::Center);
}

TEST(StyledTextDocument, RtfToDocumentAndBack)
{
    QTextDocument document;
    // The sample passes through RTF on the way in and again on the way out, so a loss in either
    // direction of either conversion breaks the equality.
    fw::ToDocument(fw::FromRTF(fw::ToRTF(Sample())), document);
    EXPECT_EQ(fw::FromRTF(fw::ToRTF(fw::FromDocument(document))), Sample());
}
