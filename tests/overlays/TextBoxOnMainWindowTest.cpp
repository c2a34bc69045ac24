// The editor on the main window passes every change of its text on: the overlay text canvas is
// rendered again and the render area receives the text, at the text area's size.
#include "framework/controls/Dialogs.h"
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "mainwindow/Window1.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"
#include "tests/support/AppFixture.h"
#include "tests/support/InkBounds.h"

#include <QTextEdit>
#include <functional>
#include <optional>

namespace {

class EditorOnMainWindow : public AppFixture {
protected:
    // The main window's editor; placed and opened here as the design would, until it is.
    TextBox &Editor(Window1 &window)
    {
        if (auto *editor = window.Find<TextBox>(QStringLiteral("TextBox1")))
            return *editor;
        auto *editor = window.Add(std::make_shared<TextBox>(), QStringLiteral("TextBox1"));
        editor->SetBounds(173, 0, 420, 408);
        editor->ratio = 2.0;
        editor->OpenWithWindow();
        return *editor;
    }
};

} // namespace

TEST_F(EditorOnMainWindow, ATextChangeReachesTheRenderAreaAndTheOverlayCanvas)
{
    Start();
    const auto window = Window1::Instance();
    TextBox &editor = Editor(*window);
    fw::TextArea &render = *window->TextAreaRenderText();
    auto *canvas = window->Find<TextCanvas>(QStringLiteral("CvsWatermark"));
    if (canvas)
        canvas->BackPic = nullptr;

    editor.TextArea1()->SetText(QStringLiteral("Hello"));
    EXPECT_EQ(render.Text(), "Hello");
    EXPECT_EQ(QSize(render.Width(), render.Height()), QSize(420, 147));
    EXPECT_EQ(fw::ToRTF(render.StyledText()), fw::ToRTF(editor.TextArea1()->StyledText()));
    if (canvas) {
        EXPECT_NE(canvas->BackPic, nullptr);
    }

    // A selection change passes the styles on too; the transparency reaches every character.
    editor.SetAlpha(200);
    EXPECT_EQ(fw::AlphaOf(render.StyledText().StyleAt(0).TextColor), 200);
    EXPECT_EQ(fw::AlphaOf(render.StyledText().StyleAt(4).TextColor), 200);
}

// Whatever reaches the written pictures reaches the overlay canvas at once; the colour picked at
// the swatch used to wait for the next click in the text.
TEST_F(EditorOnMainWindow, EveryChangeOfTheTextsLookShowsOnTheOverlayAtOnce)
{
    Start();
    const auto window = Window1::Instance();
    TextBox &editor = Editor(*window);
    fw::TextArea &area = *editor.TextArea1();
    auto *canvas = window->Find<TextCanvas>(QStringLiteral("CvsWatermark"));
    ASSERT_NE(canvas, nullptr);
    fw::Seams::SetSelectColorHandler([](const QColor &, const QString &) { return QColor(255, 0, 0); });
    CustomPopupMenu &sizes = *editor.PopupMenu1();
    fw::ListBox &fonts = *editor.Listbox1();
    ASSERT_GT(fonts.RowCount(), 1);

    const auto redInk = [&] {
        const QImage image = canvas->BackPic->Image().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb p = image.pixel(x, y); qAlpha(p) > 128 && qRed(p) > 200 && qGreen(p) < 60)
                    return true;
        return false;
    };

    struct Change {
        const char *what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"colour at the swatch", [&] { editor.RectTextColor_MouseUp(*editor.RectTextColor(), 5, 5); }},
        {"bold", [&] { editor.BevelButtonBold_Action(*editor.BevelButtonBold()); }},
        {"italic", [&] { editor.BevelButtonItalic_Action(*editor.BevelButtonItalic()); }},
        {"underline", [&] { editor.BevelButtonUnderline_Action(*editor.BevelButtonUnderline()); }},
        {"size from the popup",
         [&] {
             sizes.Event_MouseEnter();
             sizes.SetListIndex(sizes.RowCount() - 1);
             sizes.Event_MouseExit();
         }},
        {"font from the list",
         [&] {
             int row = 0;
             while (fonts.RowTag(row) == area.SelTextFont())
                 ++row;
             editor.Listbox1_CellClick(fonts, row, 0, 5, 5);
         }},
        {"transparency", [&] { editor.SetAlpha(160); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        editor.SetAlpha(0);
        area.SetStyledText(fw::StyledText(QStringLiteral("Watermark")));
        area.SetSelection(0, 9);
        ASSERT_NE(canvas->BackPic, nullptr);
        const QImage before = canvas->BackPic->Image();
        ASSERT_FALSE(redInk());

        change.make();
        ASSERT_NE(canvas->BackPic, nullptr);
        EXPECT_NE(canvas->BackPic->Image(), before);
        if (change.what == std::string("colour at the swatch")) {
            EXPECT_TRUE(redInk());
        }
    }
}

// Undoing or redoing a style changes the written pictures, so it changes the overlay too.
TEST_F(EditorOnMainWindow, AnUndoneOrRedoneStyleShowsOnTheOverlay)
{
    Start();
    const auto window = Window1::Instance();
    TextBox &editor = Editor(*window);
    fw::TextArea &area = *editor.TextArea1();
    auto &view = *static_cast<QTextEdit *>(area.Widget());
    auto *canvas = window->Find<TextCanvas>(QStringLiteral("CvsWatermark"));
    ASSERT_NE(canvas, nullptr);
    area.SetStyledText(fw::StyledText(QStringLiteral("Watermark")));
    area.SetSelection(0, 9);
    const QImage plain = canvas->BackPic->Image();
    editor.BevelButtonBold_Action(*editor.BevelButtonBold());
    const QImage bold = canvas->BackPic->Image();
    ASSERT_NE(bold, plain);

    view.undo();
    EXPECT_FALSE(area.StyledText().StyleAt(2).Bold);
    EXPECT_EQ(canvas->BackPic->Image(), plain);
    view.redo();
    EXPECT_TRUE(area.StyledText().StyleAt(2).Bold);
    EXPECT_EQ(canvas->BackPic->Image(), bold);
}

// The transparency is the slider's: the opening's transparency pass and the slider's steps are
// no undo steps, and neither an undo nor a redo changes how faint the overlay or the written text is.
TEST_F(EditorOnMainWindow, UndoAndRedoLeaveTheTransparencyToTheSlider)
{
    WriteSettings("Window1.TextBox1.TextArea1\tText\t;\t{\\rtf1 Watermark}\nSliderTransparencyText\tvalue\t;\t200\n");
    Start();
    const auto window = Window1::Instance();
    TextBox &editor = Editor(*window);
    fw::TextArea &area = *editor.TextArea1();
    auto &view = *static_cast<QTextEdit *>(area.Widget());
    auto *canvas = window->Find<TextCanvas>(QStringLiteral("CvsWatermark"));
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(window->SliderTransparencyText()->Value(), 200);

    // The ink's alpha in Qt's terms (255 opaque); the text is black, so every pixel is ink.
    const auto previewAlpha = [&] { return MaxAlpha(canvas->BackPic->Image()); };
    const auto writtenAlpha = [&] { return MaxAlpha(canvas->PrintText(area, 420)->Image()); };
    const auto expectFollowsSlider = [&](const char *when) {
        SCOPED_TRACE(when);
        const int qtAlpha = 255 - window->SliderTransparencyText()->Value();
        EXPECT_NEAR(previewAlpha(), qtAlpha, 1);
        EXPECT_NEAR(writtenAlpha(), qtAlpha, 1);
    };
    expectFollowsSlider("opened");
    EXPECT_FALSE(view.document()->isUndoAvailable());

    area.SetSelection(0, 5);
    editor.BevelButtonBold_Action(*editor.BevelButtonBold());
    expectFollowsSlider("bold");
    window->SliderTransparencyText()->SetValue(100);
    expectFollowsSlider("slider moved");

    view.undo(); // the bold
    EXPECT_FALSE(area.StyledText().StyleAt(2).Bold);
    expectFollowsSlider("first undo");
    view.undo(); // nothing left: the text came from the settings, the transparency from the slider
    EXPECT_EQ(area.Text(), "Watermark");
    expectFollowsSlider("second undo");
    view.redo();
    EXPECT_TRUE(area.StyledText().StyleAt(2).Bold);
    expectFollowsSlider("redo");
}
