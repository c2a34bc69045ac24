// Styling the editor's text: the size popup, the style buttons, the font list, the colour
// swatch and the text transparency, and what of it survives the RTF the text is stored as.
#include "framework/pictures/ColorAlpha.h"
#include "framework/pictures/Picture.h"
#include "framework/text/Fonts.h"
#include "framework/text/Rtf.h"
#include "tests/overlays/TextBoxFixture.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

class EditorStyling : public TextBoxFixture {
protected:
    int Row(const QString &text) const
    {
        for (int i = 0; i < box->PopupMenu1()->RowCount(); ++i)
            if (box->PopupMenu1()->List(i) == text)
                return i;
        return -1;
    }
    // The character's style as the stored text will hold it.
    fw::TextStyle StyleAt(int position) const { return area->StyledText().StyleAt(position); }
};

} // namespace

// ratio 2: the popup shows a size divided by 2 when a row says exactly that, and a row chosen
// with the pointer over the popup sets twice its number; chosen otherwise, it sets nothing.
TEST_F(EditorStyling, TheSizePopupShowsAndAppliesSizesAtTheRatio)
{
    struct Case {
        const char *what;
        float size;         // of the whole text before the selection moves to "Hello"
        const char *before; // the popup's row before
        const char *choose; // a row chosen afterwards, or nullptr
        bool withMouse;
        const char *shown; // the popup's row at the end
        float sizeAfter;   // of "Hello" at the end
    };
    const Case cases[] = {
        {"24 shows 12", 24, "8", nullptr, false, "12", 24},
        {"110 shows 55", 110, "8", nullptr, false, "55", 110},
        {"10 is no row: the popup keeps 20", 10, "20", nullptr, false, "20", 10},
        {"23 is no row: the popup keeps 8", 23, "8", nullptr, false, "8", 23},
        {"30 chosen with the mouse sets 60", 24, "8", "30", true, "30", 60},
        {"30 chosen from the keyboard sets nothing", 24, "8", "30", false, "30", 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        area->SetStyledText(fw::StyledText("Hello world"));
        area->SetSelection(0, 11);
        area->SetSelTextSize(c.size);
        area->SetSelection(11, 0);
        box->PopupMenu1()->SetListIndex(Row(c.before));
        area->SetSelection(0, 5);
        if (c.choose) {
            if (c.withMouse)
                box->PopupMenu1()->Event_MouseEnter();
            box->PopupMenu1()->SetListIndex(Row(c.choose));
            if (c.withMouse)
                box->PopupMenu1()->Event_MouseExit();
        }
        EXPECT_EQ(box->PopupMenu1()->Text(), c.shown);
        EXPECT_EQ(area->SelTextSize(), c.sizeAfter);
        EXPECT_EQ(StyleAt(8).Size, c.size); // outside the selection nothing changes
    }
}

TEST_F(EditorStyling, AStyleButtonTogglesItsStyleOnTheSelectionAndItsOwnHighlight)
{
    area->SetStyledText(fw::StyledText("Hello world"));
    area->SetSelection(0, 5);
    fw::BevelButton &bold = *box->BevelButtonBold();
    box->BevelButtonBold_Action(bold);
    EXPECT_TRUE(StyleAt(0).Bold);
    EXPECT_TRUE(StyleAt(4).Bold);
    EXPECT_FALSE(StyleAt(6).Bold);
    EXPECT_TRUE(bold.HasBackColor());
    EXPECT_EQ(bold.BackColor(), QColor(0x00, 0x80, 0xFF));

    area->SetSelection(6, 5); // the highlight shows the last press, not the selection
    EXPECT_TRUE(bold.HasBackColor());
    area->SetSelection(0, 5);
    box->BevelButtonBold_Action(bold);
    EXPECT_FALSE(StyleAt(0).Bold);
    EXPECT_FALSE(bold.HasBackColor());
}

TEST_F(EditorStyling, StylesFontAndColourSurviveTheRtfRoundTripAndARestart)
{
    fw::ListBox &fonts = *box->Listbox1();
    ASSERT_GT(fonts.RowCount(), 0);
    int other = 0;
    while (other < fonts.RowCount() && fonts.RowTag(other) == area->SelTextFont())
        ++other;
    ASSERT_LT(other, fonts.RowCount());
    const QString font = fonts.RowTag(other);

    area->SetText("Bold italic underlined font red\nsecond line"); // as typed
    area->SetSelection(0, 4);
    box->BevelButtonBold_Action(*box->BevelButtonBold());
    area->SetSelection(5, 6);
    box->BevelButtonItalic_Action(*box->BevelButtonItalic());
    area->SetSelection(12, 10);
    box->BevelButtonUnderline_Action(*box->BevelButtonUnderline());
    area->SetSelection(23, 4);
    box->FontButton_Action(*box->FontButton());
    EXPECT_TRUE(fonts.Visible());
    EXPECT_TRUE(box->Listbox1_CellClick(fonts, other, 0, 5, 5));
    EXPECT_FALSE(fonts.Visible());
    EXPECT_EQ(box->FontButton()->Caption(), font);
    area->SetSelection(28, 3);
    box->SetTextColor(QColor(255, 0, 0));

    const fw::StyledText edited = area->StyledText();
    EXPECT_TRUE(edited.StyleAt(0).Bold);
    EXPECT_TRUE(edited.StyleAt(5).Italic);
    EXPECT_TRUE(edited.StyleAt(12).Underline);
    EXPECT_EQ(edited.StyleAt(23).Font, font);
    EXPECT_EQ(edited.StyleAt(28).TextColor, QColor(255, 0, 0));
    EXPECT_EQ(edited.StyleAt(33).Size, 16); // typed text has the area's size
    EXPECT_FALSE(edited.StyleAt(33).Bold || edited.StyleAt(33).Italic || edited.StyleAt(33).Underline);

    const QString stored = fw::ToRTF(edited);
    EXPECT_EQ(fw::FromRTF(stored), edited);

    // The next start: a new editor, its text restored from what was stored.
    window->Close();
    window = fw::Window::Create<EditorTestWindow>();
    fw::TextArea *restored = window->Editor()->TextArea1();
    restored->SetStyledText(fw::FromRTF(stored));
    EXPECT_EQ(restored->StyledText(), edited);
}

// Every character keeps its own red, green and blue and takes the alpha; the last character is
// selected afterwards.
TEST_F(EditorStyling, AlphaGivesEveryCharacterTheTransparencyAndSelectsTheLast)
{
    const QColor red(255, 0, 0), green(0, 255, 0), black(0, 0, 0);
    fw::StyledText text;
    text.Append("a", {.TextColor = red});
    text.Append("b\n", {.TextColor = green}); // the line break is a character too
    text.Append("c", {.TextColor = black});
    area->SetStyledText(text);
    area->SetSelection(0, 0);

    box->SetAlpha(128);
    EXPECT_EQ(box->Alpha(), 128);
    const QColor expected[] = {red, green, green, black};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QColor colour = StyleAt(i).TextColor;
        EXPECT_EQ(colour.rgb(), expected[i].rgb());
        EXPECT_EQ(fw::AlphaOf(colour), 128);
    }
    EXPECT_EQ(area->SelStart(), 3);
    EXPECT_EQ(area->SelLength(), 1);
    EXPECT_EQ(area->StyledText().StyleRunCount(), 3); // nothing split off

    box->SetAlpha(0);
    EXPECT_EQ(fw::AlphaOf(StyleAt(1).TextColor), 0);
    EXPECT_EQ(StyleAt(1).TextColor.rgb(), green.rgb());
}

// Text typed after the alpha was set on an empty text has it too, as the pictures will.
TEST_F(EditorStyling, AlphaOnAnEmptyTextKeepsTheValueForTheTextTypedNext)
{
    box->SetAlpha(77);
    EXPECT_EQ(box->Alpha(), 77);
    EXPECT_TRUE(area->Text().isEmpty());
    EXPECT_EQ(area->SelStart(), 0);
    area->SetSelText(QStringLiteral("Hi"));
    EXPECT_EQ(fw::AlphaOf(StyleAt(1).TextColor), 77);
}

TEST_F(EditorStyling, TheSwatchPicksTheColourOfTheSelectionWithTheTextsAlpha)
{
    QStringList prompts;
    QColor offered;
    std::optional<QColor> answer = QColor(255, 0, 0);
    fw::Seams::SetSelectColorHandler([&](const QColor &initial, const QString &prompt) {
        prompts.append(prompt);
        offered = initial;
        return answer;
    });
    area->SetStyledText(fw::StyledText("Hello"));
    area->SetSelection(0, 5);
    box->SetAlpha(100);
    area->SetSelection(0, 5);
    fw::Rectangle &swatch = *box->RectTextColor();

    EXPECT_TRUE(box->RectTextColor_MouseDown(swatch, 3, 3));
    box->RectTextColor_MouseUp(swatch, 28, 5); // released off the swatch
    EXPECT_TRUE(prompts.isEmpty());

    box->RectTextColor_MouseUp(swatch, 27, 27); // its right and bottom edges count
    ASSERT_EQ(prompts, QStringList{"Select text color"});
    EXPECT_EQ(offered.rgb(), QColor(0, 0, 0).rgb());
    const QColor redAt100 = fw::WithAlpha(QColor(255, 0, 0), 100);
    EXPECT_EQ(box->TextColor(), redAt100);
    EXPECT_EQ(StyleAt(2).TextColor, redAt100);
    EXPECT_EQ(swatch.FillColor, redAt100);

    answer.reset(); // cancelled: nothing changes
    box->RectTextColor_MouseUp(swatch, 0, 0);
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_EQ(box->TextColor(), redAt100);
}

TEST_F(EditorStyling, TheFontListHoldsTheInstalledFontsSortedAndFindsThemByTheirFirstLetter)
{
    fw::ListBox &fonts = *box->Listbox1();
    QStringList installed = fw::InstalledFonts();
    ASSERT_EQ(fonts.RowCount(), installed.size());
    QStringList rows;
    for (int i = 0; i < fonts.RowCount(); ++i) {
        EXPECT_EQ(fonts.RowTag(i), fonts.Cell(i, 0));
        rows.append(fonts.RowTag(i));
    }
    installed.sort();
    QStringList sorted = rows;
    sorted.sort();
    EXPECT_EQ(rows, sorted);
    EXPECT_EQ(fonts.DefaultRowHeight(), 32);

    // Each row is drawn by the list, in the row's own font.
    fw::Picture picture(100, 32);
    fw::Graphics g(&picture);
    EXPECT_FALSE(box->Listbox1_CellTextPaint(fonts, g, 0, 0, 4, 20));
    EXPECT_EQ(g.TextFont, fonts.RowTag(0));

    const QString first = rows.last().left(1);
    fonts.SetListIndex(-1);
    EXPECT_TRUE(box->Listbox1_KeyDown(fonts, first.toLower()));
    ASSERT_GE(fonts.ListIndex(), 0);
    EXPECT_TRUE(fonts.RowTag(fonts.ListIndex()).startsWith(first, Qt::CaseInsensitive));
    EXPECT_TRUE(fonts.RowTag(fonts.ListIndex() - 1).isEmpty() ||
                !fonts.RowTag(fonts.ListIndex() - 1).startsWith(first, Qt::CaseInsensitive));
    const int found = fonts.ListIndex();
    EXPECT_TRUE(box->Listbox1_KeyDown(fonts, QStringLiteral("\x01"))); // begins no name
    EXPECT_EQ(fonts.ListIndex(), found);

    fonts.SetVisible(true);
    EXPECT_TRUE(box->Listbox1_KeyDown(fonts, QString(QChar(27))));
    EXPECT_FALSE(fonts.Visible());
}

// Pasted text keeps what the stored text can hold and nothing else, so that what shows is what
// comes back at the next start.
TEST_F(EditorStyling, PastedTextKeepsOnlyWhatTheStoredTextCanHold)
{
    auto *mime = new QMimeData;
    mime->setHtml("<p><b style=\"background-color:yellow\">Bold</b> <s>struck</s>"
                  "<img src=\"data:image/png;base64,\"/> <span style=\"letter-spacing:4px\">wide</span></p>");
    mime->setText("Bold struck wide");
    QApplication::clipboard()->setMimeData(mime);
    auto *view = static_cast<QTextEdit *>(area->Widget());
    view->paste();

    EXPECT_EQ(area->Text(), "Bold struck wide");
    EXPECT_TRUE(StyleAt(0).Bold);
    const QTextDocument &document = *view->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_FALSE(format.fontStrikeOut());
            EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush));
            EXPECT_FALSE(format.hasProperty(QTextFormat::FontLetterSpacing));
        }
    }
    EXPECT_EQ(fw::FromRTF(fw::ToRTF(area->StyledText())), area->StyledText());
}

TEST_F(EditorStyling, AStoredTextWithBrokenRtfRestoresWhatItCan)
{
    area->SetStyledText(fw::FromRTF("{\\rtf1{\\fonttbl{\\f0 Times;}}\\f0\\b Bold {\\i half {\\cf9 broken \\u"));
    EXPECT_TRUE(area->Text().startsWith("Bold half"));
    EXPECT_TRUE(StyleAt(0).Bold);
}

// What the main window's Open handler does: the whole text centred, typed paragraphs too.
TEST_F(EditorStyling, CentringTheAreaCentresEveryParagraphAndWhatIsTypedAfter)
{
    area->SetAlignment(fw::TextAlignment::Center);
    area->SetSelAlignment(fw::TextAlignment::Center);
    area->SetSelText("first\nsecond");
    const fw::StyledText text = area->StyledText();
    ASSERT_EQ(text.ParagraphCount(), 2);
    EXPECT_EQ(text.ParagraphAlignment(0), fw::TextAlignment::Center);
    EXPECT_EQ(text.ParagraphAlignment(1), fw::TextAlignment::Center);
    EXPECT_EQ(fw::FromRTF(fw::ToRTF(text)), text);
    EXPECT_EQ(area->Alignment(), fw::TextAlignment::Center);
}
