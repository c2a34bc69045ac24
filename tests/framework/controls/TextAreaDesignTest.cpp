// A text area's transparency and its selection hidden while inactive, as design rows give them.
#include "framework/controls/Application.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/TextArea.h"
#include "framework/controls/Window.h"
#include "framework/pictures/Picture.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Three colours tell the sources of a pixel apart: white is an area's own ground, this red is the
// window, and blue is the picture drawn into.
const QColor WindowRed(200, 0, 0);

class AreasWindow : public fw::Window {
public:
    QString ClassName() const override { return "AreasWindow"; }
    // Window::Create is given no rows, so a test leaves them here, and must do so before it
    // creates the window, when CreateControls reads them.
    static inline std::vector<fw::DesignRow> rows;
    fw::TextArea *Area(const char *name) const { return Find<fw::TextArea>(name); }

protected:
    void Layout() override
    {
        SetWidth(400);
        SetHeight(100);
        SetBackColor(WindowRed);
        Visible = true;
    }
    void CreateControls() override { fw::BuildDesign(*this, rows); }
};

// Areas 120 wide placed at 10, 140 and 270 stand 10 apart, and the last ends at 390, inside the
// window's 400.
fw::DesignRow AreaRow(const char *name, int left, const char *text)
{
    return {.name = name,
            .kind = fw::ControlKind::TextArea,
            .left = left,
            .top = 10,
            .width = 120,
            .height = 80,
            .caption = text};
}

QImage Shown(const fw::TextArea &area) { return area.Widget()->grab().toImage(); }

class TextAreaDesign : public testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs even when an ASSERT has ended the test early, so no window is left to the
        // next one.
        for (const auto &w : fw::Window::LiveWindows())
            w->Close();
        AreasWindow::rows.clear();
    }
    // A member, so it outlives TearDown: the windows close while the application still exists.
    fw::Application app;
};

} // namespace

TEST_F(TextAreaDesign, ATransparentAreaShowsWhatLiesBeneathIt)
{
    fw::DesignRow clear = AreaRow("Clear", 140, "");
    clear.transparent = true;
    AreasWindow::rows = {AreaRow("Opaque", 10, ""), clear};
    auto window = fw::Window::Create<AreasWindow>();
    // The centre of an empty 120 x 80 area, clear of its border and of any text, so the pixel is
    // pure background.
    const QPoint middle(60, 40);
    const QImage onWindow = window->Content()->grab().toImage();
    EXPECT_EQ(onWindow.pixelColor(QPoint(10, 10) + middle), QColor(Qt::white));
    EXPECT_EQ(onWindow.pixelColor(QPoint(140, 10) + middle), WindowRed);

    // Drawn into a picture, it leaves the picture as it was.
    for (const char *name : {"Opaque", "Clear"}) {
        fw::Picture picture(120, 80);
        picture.Image().fill(Qt::blue);
        window->Area(name)->DrawInto(picture, 0, 0);
        // The expected colour follows the area's own flag; the window check above is what proves
        // that the row's flag took effect.
        EXPECT_EQ(picture.Image().pixelColor(middle),
                  window->Area(name)->Transparent() ? QColor(Qt::blue) : QColor(Qt::white))
            << name;
    }
}

TEST_F(TextAreaDesign, AnAreaThatHidesItsSelectionShowsItOnlyWhileFocused)
{
    fw::DesignRow hiding = AreaRow("Hiding", 140, "Selected text");
    hiding.hideSelection = true;
    // The third area is there to hold the focus while the other two are looked at without it.
    AreasWindow::rows = {AreaRow("Showing", 10, "Selected text"), hiding, AreaRow("Focused", 270, "")};
    auto window = fw::Window::Create<AreasWindow>();
    QApplication::setActiveWindow(window->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->NativeWindow()));
    // Without a caret, which blinks: the selection alone tells the two looks apart.
    const auto selectionShows = [](fw::TextArea &area) {
        // Grabs the area with "Selected" marked, then with the caret after it and nothing marked.
        // The two images differ only if the selection was painted.
        static_cast<QTextEdit *>(area.Widget())->setCursorWidth(0);
        area.SetSelection(0, 8);
        const QImage selected = Shown(area);
        area.SetSelection(8, 0);
        return selected != Shown(area);
    };
    window->Area("Focused")->Widget()->setFocus();
    EXPECT_TRUE(selectionShows(*window->Area("Showing")));
    EXPECT_FALSE(selectionShows(*window->Area("Hiding")));
    window->Area("Hiding")->Widget()->setFocus();
    ASSERT_TRUE(window->Area("Hiding")->Widget()->hasFocus());
    EXPECT_TRUE(selectionShows(*window->Area("Hiding")));
}
