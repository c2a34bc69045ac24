// Where windows show the first time: a modal window with the parent-window placement centred on
// the program's window in front of it, every other window in the middle of the main screen.
#include "framework/controls/Application.h"
#include "framework/controls/Screen.h"
#include "framework/controls/Window.h"

#include <QMainWindow>
#include <gtest/gtest.h>

namespace {

class Document : public fw::Window {
public:
    QString ClassName() const override { return "Document"; }

protected:
    void Layout() override
    {
        SetWidth(400);
        SetHeight(300);
        SetResizable(false);
        Visible = true;
    }
};

// A modal window that asks for its parent window; the other placements as the test makes them.
class Dialog : public fw::Window {
public:
    QString ClassName() const override { return "Dialog"; }
    static inline bool modal = true;
    static inline fw::WindowPlacement placement = fw::WindowPlacement::ParentWindow;

protected:
    void Layout() override
    {
        SetWidth(200);
        SetHeight(100);
        SetResizable(false);
        SetModal(modal);
        Placement = placement;
        Visible = true;
    }
};

QRect Frame(const fw::Window &window) { return window.NativeWindow()->frameGeometry(); }
QPointF Centre(const QRect &frame) { return QRectF(frame).center(); }

std::shared_ptr<Document> DocumentAt(int x, int y)
{
    auto document = fw::Window::Create<Document>();
    document->NativeWindow()->move(x, y);
    return document;
}

class WindowPlacement : public testing::Test {
protected:
    void SetUp() override
    {
        fw::Screen::SetOverride(fw::ScreenInfo{QRect(0, 0, 2000, 1500), QRect(0, 40, 2000, 1460)});
        Dialog::modal = true;
        Dialog::placement = fw::WindowPlacement::ParentWindow;
    }
    void TearDown() override
    {
        for (const auto &w : fw::Window::LiveWindows())
            w->Close();
        fw::Screen::SetOverride(std::nullopt);
    }
    // Where a window without a parent opens: the middle of the main screen's free area across,
    // a third of the way down.
    static QPoint MiddleOfScreen(const fw::Window &window)
    {
        const QSize size = Frame(window).size();
        return {(2000 - size.width()) / 2, 40 + (1460 - size.height()) / 3};
    }
    fw::Application app;
};

} // namespace

TEST_F(WindowPlacement, AModalWindowIsCentredOnTheWindowInFront)
{
    auto first = DocumentAt(50, 60);
    auto second = DocumentAt(1300, 900);
    {
        auto dialog = fw::Window::Create<Dialog>();
        EXPECT_EQ(Centre(Frame(*dialog)), Centre(Frame(*second))) << "the one shown last";
        dialog->Close();
    }
    first->Show(); // brought to the front
    {
        auto dialog = fw::Window::Create<Dialog>();
        EXPECT_EQ(Centre(Frame(*dialog)), Centre(Frame(*first)));
        dialog->Close();
    }
    // A minimised window is in front of nothing.
    first->NativeWindow()->showMinimized();
    auto dialog = fw::Window::Create<Dialog>();
    EXPECT_EQ(Centre(Frame(*dialog)), Centre(Frame(*second)));
}

TEST_F(WindowPlacement, WithoutAParentAWindowOpensInTheMiddleOfTheMainScreen)
{
    struct Case {
        const char *what;
        bool modal;
        fw::WindowPlacement placement;
        bool windowInFront;
    };
    const Case cases[] = {
        {"a modal window with nothing in front", true, fw::WindowPlacement::ParentWindow, false},
        {"a document window has no parent", false, fw::WindowPlacement::ParentWindow, true},
        {"the default placement", true, fw::WindowPlacement::Default, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<Document> front = c.windowInFront ? DocumentAt(1300, 900) : nullptr;
        Dialog::modal = c.modal;
        Dialog::placement = c.placement;
        auto dialog = fw::Window::Create<Dialog>();
        // Until a first window shows, its frame is not known: the place may be off by the frame.
        EXPECT_LE((Frame(*dialog).topLeft() - MiddleOfScreen(*dialog)).manhattanLength(), c.windowInFront ? 0 : 4);
        for (const auto &w : fw::Window::LiveWindows())
            w->Close();
    }
}
