// The editor on the main window passes every change of its text on: the overlay text canvas is
// rendered again and the render area receives the text, at the text area's size.
#include "framework/pictures/ColorAlpha.h"
#include "framework/text/Rtf.h"
#include "mainwindow/Window1.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"
#include "tests/support/AppFixture.h"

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
