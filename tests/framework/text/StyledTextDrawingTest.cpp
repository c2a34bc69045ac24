// Styled text drawn as a block: 72 dots per inch, wrapping, the height limit and the stretch.
#include "framework/text/StyledTextDrawing.h"
#include "framework/pictures/Graphics.h"
#include "framework/pictures/Picture.h"

#include "tests/support/InkBounds.h"
#include <QImage>

#include <gtest/gtest.h>

namespace {

QRect Ink(const fw::Picture &picture) { return InkBounds(picture.Image()); }

fw::StyledText Text(const QString &text, float size)
{
    fw::TextStyle style;
    style.Font = QStringLiteral("DejaVu Sans");
    style.Size = size;
    return fw::StyledText(text, style);
}

QRect Drawn(const fw::StyledText &text, fw::StyledTextBlock block, QSize size = {600, 300})
{
    fw::Picture picture(size.width(), size.height());
    fw::DrawStyledText(picture.Graphics(), text, 0, 0, block);
    return Ink(picture);
}

} // namespace

TEST(StyledTextDrawing, OnePointIsOnePixel)
{
    // A capital H of DejaVu Sans is 0.729 of its size high: 73 pixels at 100 points and 72 dpi
    // (97 at the 96 dpi a picture would otherwise have).
    const QRect h = Drawn(Text("H", 100), {.WrapWidth = 600, .HeightLimit = 300});
    EXPECT_NEAR(h.height(), 73, 2);
}

TEST(StyledTextDrawing, WrapsAtTheWidthAndStopsAtTheHeightLimit)
{
    const fw::StyledText words = Text("alpha beta gamma delta", 20);
    const QRect oneLine = Drawn(words, {.WrapWidth = 600, .HeightLimit = 300});
    const QRect wrapped = Drawn(words, {.WrapWidth = 120, .HeightLimit = 300});
    EXPECT_LE(wrapped.right(), 120);
    EXPECT_GT(wrapped.height(), 2 * oneLine.height());
    const QRect cut = Drawn(words, {.WrapWidth = 120, .HeightLimit = 30});
    EXPECT_LT(cut.bottom(), 30);
}

TEST(StyledTextDrawing, TheStretchScalesEachDirection)
{
    const fw::StyledText word = Text("Mark", 30);
    const QRect plain = Drawn(word, {.WrapWidth = 300, .HeightLimit = 100});
    const QRect wide = Drawn(word, {.WrapWidth = 300, .HeightLimit = 100, .ScaleX = 2.0, .ScaleY = 1.0});
    EXPECT_NEAR(double(wide.width()) / plain.width(), 2.0, 0.05);
    EXPECT_NEAR(wide.height(), plain.height(), 1);
}

TEST(StyledTextDrawing, NothingToDrawDrawsNothing)
{
    EXPECT_TRUE(Drawn(fw::StyledText(), {.WrapWidth = 100, .HeightLimit = 100}).isEmpty());
    EXPECT_TRUE(Drawn(Text("x", 12), {.WrapWidth = 0, .HeightLimit = 100}).isEmpty());
    EXPECT_TRUE(Drawn(Text("x", 12), {.WrapWidth = 100, .HeightLimit = -5}).isEmpty());
    EXPECT_TRUE(Drawn(Text("x", 12), {.WrapWidth = 100, .HeightLimit = 100, .ScaleX = 0}).isEmpty());
    // A block far larger than the picture is cut to the picture, not allocated whole.
    EXPECT_FALSE(Drawn(Text("x", 12), {.WrapWidth = 1e9, .HeightLimit = 1e9}, {20, 20}).isEmpty());
}

// Short or far longer than any line, a word wider than the line breaks inside it.
TEST(StyledTextDrawing, AWordWiderThanTheLineBreaksInsideIt)
{
    const QRect oneLine = Drawn(Text("W", 20), {.WrapWidth = 600, .HeightLimit = 300});
    for (const int length : {40, 3000}) {
        SCOPED_TRACE(length);
        const QRect drawn = Drawn(Text(QString(length, QLatin1Char('W')), 20), {.WrapWidth = 120, .HeightLimit = 300});
        EXPECT_LE(drawn.right(), 120);
        EXPECT_GT(drawn.right(), 90); // the lines are filled, not broken early
        EXPECT_GT(drawn.height(), 3 * oneLine.height());
    }
}

namespace {

// `count` paragraphs of a line each, bold and plain by turns, every third one centred.
fw::StyledText Paragraphs(int count)
{
    fw::TextStyle plain;
    plain.Font = QStringLiteral("DejaVu Sans");
    plain.Size = 20;
    fw::TextStyle bold = plain;
    bold.Bold = true;
    fw::StyledText text;
    for (int p = 0; p < count; ++p) {
        text.Append(QStringLiteral("Paragraph "), p % 2 ? plain : bold);
        text.Append(QString::number(p) + (p + 1 < count ? QStringLiteral("\n") : QString()), p % 2 ? bold : plain);
    }
    for (int p = 0; p < count; p += 3)
        text.SetParagraphAlignment(p, fw::TextAlignment::Center);
    return text;
}

} // namespace

// Only the paragraphs that reach into the block are laid out; the block shows them as it would
// show a text that ends with them, stretched or not, and a shorter text shows whole.
TEST(StyledTextDrawing, ALongTextShowsItsFirstParagraphsAsAShortOneWould)
{
    const fw::StyledTextBlock blocks[] = {{.WrapWidth = 300, .HeightLimit = 200},
                                          {.WrapWidth = 200, .HeightLimit = 133, .ScaleX = 1.5, .ScaleY = 1.5}};
    for (const fw::StyledTextBlock &block : blocks) {
        SCOPED_TRACE(block.ScaleX);
        fw::Picture whole(340, 260), first(340, 260);
        fw::DrawStyledText(whole.Graphics(), Paragraphs(2000), 10, 20, block);
        fw::DrawStyledText(first.Graphics(), Paragraphs(12), 10, 20, block); // 12 lines: past the limit
        const QRect ink = Ink(whole);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.bottom(), 20 + 200 - 30); // filled down to the limit
        EXPECT_LT(ink.bottom(), 20 + 200);
        EXPECT_TRUE(whole.Image() == first.Image());
    }

    const QRect one = Drawn(Paragraphs(1), {.WrapWidth = 300, .HeightLimit = 1000});
    const QRect three = Drawn(Paragraphs(3), {.WrapWidth = 300, .HeightLimit = 1000});
    EXPECT_GT(three.bottom(), one.bottom() + 2 * one.height());
}
