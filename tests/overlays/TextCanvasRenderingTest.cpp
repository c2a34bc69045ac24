// The text canvas's two renderings: the preview into BackPic, and the output picture at any
// width through the main window's render area.
#include "framework/controls/Slider.h"
#include "framework/core/Exceptions.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "mainwindow/Window1.h"
#include "overlays/TextCanvas.h"
#include "tests/overlays/OverlayFixture.h"
#include "tests/support/AppFixture.h"
#include "tests/support/StyledTextPrinting.h"

namespace {

// Two runs in two sizes, their colours carrying alphas of their own.
fw::StyledText WatermarkText()
{
    // Both runs share the font; size, weight and colour tell them apart, so that a test can see
    // which run it is looking at after the text has been copied and scaled.
    fw::TextStyle small;
    small.Font = QStringLiteral("DejaVu Sans");
    small.Size = 10;
    // The alpha counts transparency: 0 is opaque and 255 invisible. A run with 40 can reach at
    // most 255 - 40 = 215 in the rendered image, one with 200 at most 55.
    small.TextColor = fw::WithAlpha(QColor(200, 0, 0), 40);
    fw::TextStyle large = small;
    large.Size = 16;
    large.Bold = true;
    large.TextColor = fw::WithAlpha(QColor(0, 0, 255), 200);
    fw::StyledText text;
    text.Append(QStringLiteral("Stampella "), small);
    text.Append(QStringLiteral("watermark"), large);
    // Centred rather than left as it is by default, so that a copy which lost the paragraph's
    // alignment is noticed.
    text.SetParagraphAlignment(0, fw::TextAlignment::Center);
    return text;
}

// Puts the canvas on the application's main window, because that is where PrintText with a width
// finds the render area and the transparency slider. On another window the same call takes neither
// of them, as the test with OverlayFixture shows.
class OutputForm : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
        main = Window1::Instance();
        canvas = main->Add(std::make_shared<TextCanvas>(), "CvsWatermark");
        canvas->SetBounds(167, 391, 420, 147);
        // The canvas is added after Start(), so the fixture raises its open event itself, once the
        // bounds are set.
        canvas->Event_Open();
        editor.SetStyledText(WatermarkText());
    }

    std::shared_ptr<Window1> main;
    TextCanvas *canvas = nullptr;
    // Stands outside the window, apart from the render area, so a test can tell a change to the
    // source text from a change to the area it is copied into.
    StandaloneTextArea editor;
};

} // namespace

// Covers the height rule alone, without a window, since both the drag and the output picture take
// their heights from it.
TEST(TextCanvasHeightRule, IsTheTruncatedDoubleProduct)
{
    // The factor is 0.35, which a double holds slightly too small: 180 x 0.35 comes to 62.999...
    // and is cut to 62. Whole-number arithmetic such as 180 * 35 / 100, or rounding, would give
    // 63, and likewise 119 for 340 and 245 for 700. At width 2 the product 0.7 leaves a height of
    // 0.
    const std::pair<int64_t, int64_t> cases[] = {{180, 62},  {340, 118}, {420, 147},  {421, 147},
                                                 {500, 175}, {700, 244}, {1000, 350}, {2, 0}};
    for (const auto &[width, height] : cases)
        EXPECT_EQ(TextCanvas::HeightForWidth(width), height) << width;
}

// Checks the text left in the render area after each call, which shows the size and colour of each
// run more exactly than the pixels could.
TEST_F(OutputForm, ScalesEveryRunAndTakesTheSliderAlphaInTheRenderArea)
{
    struct Case {
        int w;
        QSize size;
        float small, large; // the two runs' sizes afterwards
    };
    // The scale is w / 420: width 1000 gives 10 x 1000 / 420 = 23.809524 for the small run. The
    // widths go up and down on one window, so a scale applied to what the previous row left behind
    // would fail here.
    const Case cases[] = {
        {420, {420, 147}, 10.0f, 16.0f},
        {840, {840, 294}, 20.0f, 32.0f},
        {1000, {1000, 350}, 23.809524f, 38.095238f},
        {180, {180, 62}, float(10 * (180 / 420.0)), float(16 * (180 / 420.0))},
        {700, {700, 244}, float(10 * (700 / 420.0)), float(16 * (700 / 420.0))},
    };
    // 90 is neither run's own alpha (40 and 200), so finding it in both proves that it came from
    // the slider.
    main->SliderTransparencyText()->SetValue(90);
    const fw::StyledText before = editor.StyledText();
    fw::TextArea &renderArea = *main->TextAreaRenderText();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        const fw::PictureRef picture = canvas->PrintText(editor, c.w);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), c.size);
        EXPECT_TRUE(picture->HasAlphaChannel());

        // There are still two runs although their alphas are now equal, because size, weight and
        // colour keep them from merging. The asserted count also guards the run indexes used
        // below.
        const fw::StyledText rendered = renderArea.StyledText();
        ASSERT_EQ(rendered.StyleRunCount(), 2) << testing::PrintToString(rendered);
        EXPECT_FLOAT_EQ(rendered.StyleRunStyle(0).Size, c.small);
        EXPECT_FLOAT_EQ(rendered.StyleRunStyle(1).Size, c.large);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(fw::AlphaOf(rendered.StyleRunStyle(r).TextColor), 90);
        // The mask drops the alpha byte, leaving red, green and blue: 200 is 0xC8, so the small
        // run must still be 0xC80000.
        EXPECT_EQ(rendered.StyleRunStyle(0).TextColor.rgb() & 0xFFFFFF, 0xC80000u);
        EXPECT_EQ(rendered.ParagraphAlignment(0), fw::TextAlignment::Center);
        EXPECT_EQ(QSize(renderArea.Width(), renderArea.Height()), c.size);
        // The selection ends as an empty one behind the last character; the restyling must not
        // leave a run selected.
        EXPECT_EQ(renderArea.SelStart(), renderArea.Text().size());
        EXPECT_EQ(renderArea.SelLength(), 0);
    }
    EXPECT_EQ(editor.StyledText(), before); // the given text area is not changed
}

// Many runs: mixed and fractional sizes, bold by turns, colours whose alphas differ, so that
// runs come to look alike once the slider's alpha is theirs. Each run is scaled once, as the
// run-by-run restyling of the text's RTF copy would do it.
TEST_F(OutputForm, EveryRunOfALongTextIsScaledOnceAndTakesTheSliderAlpha)
{
    // The fractional sizes make a second scaling or a rounding on the way visible.
    const float sizes[] = {10, 10.5f, 7.25f, 16, 11.3f};
    fw::StyledText text;
    for (int i = 0; i < 300; ++i) {
        // With 300 runs there are 150 pairs, numbered 0 to 149, so the green value below differs
        // from pair to pair. Neighbouring pairs therefore stay apart, while the two runs inside a
        // pair become equal once they share an alpha.
        const int pair = i / 2; // the two runs of a pair differ in alpha only
        fw::TextStyle style;
        style.Font = QStringLiteral("DejaVu Sans");
        style.Size = sizes[pair % 5];
        style.Bold = pair % 2 == 0;
        style.TextColor = fw::WithAlpha(QColor(20, pair % 256, 60), i % 2 ? 0 : 170);
        text.Append(i % 60 == 59 ? QStringLiteral("mark\n") : QStringLiteral("mark "), style);
    }
    editor.SetStyledText(text);
    main->SliderTransparencyText()->SetValue(90);

    const int w = 1000;
    // The expectation starts from the RTF copy and not from the text itself. RTF normally states
    // font sizes in half points, so sizes like 7.25 and 11.3 need not come back exactly as they
    // went in.
    const fw::StyledText copy = fw::FromRTF(fw::ToRTF(editor.StyledText()));
    fw::StyledText expected = copy;
    // Runs are counted and located in the untouched copy. In the text being restyled they merge as
    // the loop goes on, which would shift the indexes and scale some characters twice.
    for (int r = 0; r < copy.StyleRunCount(); ++r) {
        fw::TextStyle style = copy.StyleRunStyle(r);
        // The product is formed in double and narrowed once at the end; another order of rounding
        // could differ in the last bit, and the comparison below is exact.
        style.Size = float(double(style.Size) * (double(w) / 420));
        style.TextColor = fw::WithAlpha(style.TextColor, 90);
        expected.SetStyle(copy.StyleRunRange(r).StartPos, copy.StyleRunRange(r).Length, style);
    }
    // Without any merging the test would pass without having met the case it is for.
    ASSERT_LT(expected.StyleRunCount(), copy.StyleRunCount()); // some runs merged

    canvas->PrintText(editor, w);
    EXPECT_EQ(main->TextAreaRenderText()->StyledText(), expected);
}

TEST_F(OutputForm, TheTextIsDrawnAtTheScaledSizeWithTheSliderTransparency)
{
    // Both pictures come from the same editor, so the ratio of their ink is the scale alone: 840 /
    // 420 = 2. The tolerances leave room for glyph edges falling on whole pixels.
    const QRect at420 = InkBounds(canvas->PrintText(editor, 420)->Image());
    const QRect at840 = InkBounds(canvas->PrintText(editor, 840)->Image());
    ASSERT_FALSE(at420.isEmpty());
    EXPECT_NEAR(double(at840.width()) / at420.width(), 2.0, 0.1);
    EXPECT_NEAR(double(at840.height()) / at420.height(), 2.0, 0.15);
    EXPECT_LT(at420.top(), 4); // from the picture's top

    main->SliderTransparencyText()->SetValue(0);
    EXPECT_EQ(MaxAlpha(canvas->PrintText(editor, 420)->Image()), 255); // opaque, whatever the editor's alphas
    main->SliderTransparencyText()->SetValue(155);
    // 255 - 155 = 100, and one more is allowed for rounding.
    EXPECT_LE(MaxAlpha(canvas->PrintText(editor, 420)->Image()), 101);
    main->SliderTransparencyText()->SetValue(255);
    EXPECT_EQ(MaxAlpha(canvas->PrintText(editor, 420)->Image()), 0);
}

TEST_F(OutputForm, AWidthWithoutAPictureSizeIsRefusedBeforeTheRenderAreaChanges)
{
    // A marker text: if the width were checked only after the copying had begun, it would be gone
    // when the exception arrives.
    main->TextAreaRenderText()->SetText(QStringLiteral("as the editor left it"));
    // 0 and -5 are no widths, 2 has a height of 0 by the height rule, and 40000 is refused for
    // being too large.
    for (int w : {0, 2, -5, 40000})
        EXPECT_THROW(canvas->PrintText(editor, w), fw::OutOfBoundsException) << w;
    EXPECT_EQ(main->TextAreaRenderText()->Text(), QStringLiteral("as the editor left it"));
}

TEST_F(OverlayFixture, OnAnotherWindowTheOutputFormRendersTheTextItselfOpaque)
{
    auto *canvas = AddBox<TextCanvas>("CvsWatermark", 0, 0, 420, 147);
    StandaloneTextArea editor;
    editor.SetStyledText(WatermarkText());
    // The runs ask for transparencies of 40 and 200, yet the most opaque pixel below is 255:
    // without the main window's slider the output takes no transparency at all.
    const fw::PictureRef picture = canvas->PrintText(editor, 840);
    EXPECT_EQ(QSize(picture->Width(), picture->Height()), QSize(840, 294));
    EXPECT_EQ(MaxAlpha(picture->Image()), 255);
    EXPECT_GT(InkBounds(picture->Image()).width(), 200);
}

TEST_F(OverlayFixture, ThePreviewFormFillsBackPicAtTheCanvasSize)
{
    auto *canvas = AddBox<TextCanvas>("CvsWatermark", 0, 0, 420, 147);
    StandaloneTextArea editor;
    editor.SetStyledText(WatermarkText());
    // The form without a width returns nothing to the test; its result is BackPic, sized after the
    // canvas.
    canvas->PrintText(editor);
    ASSERT_NE(canvas->BackPic, nullptr);
    EXPECT_EQ(QSize(canvas->BackPic->Width(), canvas->BackPic->Height()), QSize(420, 147));
    ASSERT_FALSE(InkBounds(canvas->BackPic->Image()).isEmpty());
    EXPECT_LE(MaxAlpha(canvas->BackPic->Image()), 255 - 40); // the editor's own colours and alphas

    // The canvas paints BackPic under its frame and handle.
    const QImage shown = canvas->Snapshot();
    // One pixel on the frame's corner and one inside the handle at the bottom right; both must
    // have the frame colour, whatever the picture beneath shows.
    EXPECT_EQ(shown.pixelColor(0, 0).rgb() & 0xFFFFFF, 0x66CCFFu);
    EXPECT_EQ(shown.pixelColor(415, 142).rgb() & 0xFFFFFF, 0x66CCFFu);

    // A canvas that code made empty holds no picture and does not fail.
    canvas->SetBounds(0, 0, 0, 0);
    // This call follows a successful one, so the check also proves that the earlier picture is
    // dropped and not kept.
    canvas->PrintText(editor);
    EXPECT_EQ(canvas->BackPic, nullptr);
}

TEST_F(OverlayFixture, ThePreviewShowsTheTextWhereTheOutputPutsIt)
{
    auto *canvas = AddBox<TextCanvas>("CvsWatermark", 0, 0, 420, 147);
    StandaloneTextArea editor;
    fw::StyledText text = WatermarkText();
    // A second line shows differences in line spacing, which one line could not. It gets its own
    // alignment below, as alignment belongs to a paragraph.
    text.Append(QStringLiteral("\n\u00A9 2026 Second Line"), text.StyleRunStyle(0));
    text.SetParagraphAlignment(1, fw::TextAlignment::Center);
    editor.SetStyledText(text);
    for (int width : {300, 420, 700}) {
        SCOPED_TRACE(width);
        // The bounds come first, since the preview is rendered at the canvas's size. Below, at and
        // above 420 the text is scaled down, kept and scaled up.
        canvas->SetBounds(0, 0, width, int(TextCanvas::HeightForWidth(width)));
        canvas->PrintText(editor);
        const QRect preview = InkBounds(canvas->BackPic->Image());
        const QRect output = InkBounds(canvas->PrintText(editor, width)->Image());
        ASSERT_FALSE(preview.isEmpty());
        // Two pixels of play on each side: the two renderings need not agree pixel for pixel, but
        // the text must not visibly shift between them.
        EXPECT_NEAR(preview.left(), output.left(), 2);
        EXPECT_NEAR(preview.right(), output.right(), 2);
        EXPECT_NEAR(preview.top(), output.top(), 2);
        EXPECT_NEAR(preview.bottom(), output.bottom(), 2);
    }
}
