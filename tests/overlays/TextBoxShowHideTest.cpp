// Opening and closing the editor (double-click, click-outside watch, Tab and Escape, the hide
// timer), its settings entries, and the Option-drag, with the global pointer scripted.
#include "framework/text/Rtf.h"
#include "tests/overlays/TextBoxFixture.h"

namespace {

using Mode = fw::Timer::Mode;

class EditorShowHide : public TextBoxFixture {
protected:
    // The editor's closing as it happens: the watch decides, the hide timer ticks once.
    void Close()
    {
        box->HideEditor();
        box->TimerHideEditor_Action(*box->TimerHideEditor());
    }
    bool ToolRowVisible() const
    {
        return box->BevelButtonBold()->Visible() && box->BevelButtonItalic()->Visible() &&
               box->BevelButtonUnderline()->Visible() && box->FontButton()->Visible() && box->PopupMenu1()->Visible();
    }
};

} // namespace

// The box is at 173, 0 and 420 wide; its text area is 147 high. Inside: 20 pixels beyond either
// side, from the box's top down to top + 147 (not down to the text area's bottom at 175).
TEST_F(EditorShowHide, TheWatchClosesOnAPressOutsideTheRegionOrOnTabOrEscape)
{
    struct Case {
        const char *what;
        int x, y; // window pixels
        bool button;
        int key; // virtual key held, 0 for none
        bool closes;
    };
    const Case cases[] = {
        {"21 left of the box", 173 - 21, 50, true, 0, true},
        {"20 left of the box", 173 - 20, 50, true, 0, false},
        {"20 right of the box", 593 + 20, 50, true, 0, false},
        {"21 right of the box", 593 + 21, 50, true, 0, true},
        {"above the window's top", 300, -1, true, 0, true},
        {"on the inside's last line", 300, 147, true, 0, false},
        {"in the text area, 150 below the top", 300, 150, true, 0, true},
        {"outside, button up", 10, 500, false, 0, false},
        {"inside, Tab held", 300, 50, false, fw::Pointer::KeyTab, true},
        {"inside, Escape held", 300, 50, false, fw::Pointer::KeyEscape, true},
        {"outside, Return held", 10, 500, false, fw::Pointer::KeyReturn, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box->TimerHideEditor()->SetRunMode(Mode::Off);
        box->ShowEditor();
        ASSERT_EQ(box->TimerMonitorClickOutside()->RunMode(), Mode::Multiple);
        PointAt(c.x, c.y);
        pointer.ButtonDown = c.button;
        pointer.KeysDown = c.key ? QSet<int>{c.key} : QSet<int>{};
        box->TimerMonitorClickOutside_Action(*box->TimerMonitorClickOutside());
        EXPECT_EQ(box->TimerHideEditor()->RunMode(), c.closes ? Mode::Single : Mode::Off);
        EXPECT_EQ(box->TimerMonitorClickOutside()->RunMode(), c.closes ? Mode::Off : Mode::Multiple);
        EXPECT_EQ(box->TimerHideEditor()->Period(), 100);
    }
}

TEST_F(EditorShowHide, EscapeInTheTextAreaTypesNothing)
{
    EXPECT_TRUE(area->RaiseBool([&] { return area->Event_KeyDown(QString(QChar(27))); }));
    EXPECT_FALSE(area->RaiseBool([&] { return area->Event_KeyDown(QStringLiteral("a")); }));
}

TEST_F(EditorShowHide, ClosingStoresTheTextHidesTheToolsAndShowsThePreview)
{
    area->SetStyledText(fw::StyledText("Hello"));
    area->SetSelection(1, 3);
    area->SetSelBold(true);
    box->Listbox1()->SetVisible(true);
    box->ShowEditor();
    Close();

    EXPECT_EQ(Module1::Diko->Value("_wrapper_TextBox1"), fw::ToRTF(area->StyledText()));
    EXPECT_TRUE(fw::FromRTF(Module1::Diko->Value("_wrapper_TextBox1")).StyleAt(2).Bold);
    EXPECT_EQ(area->SelLength(), 0);
    EXPECT_FALSE(ToolRowVisible());
    EXPECT_FALSE(box->Listbox1()->Visible());
    EXPECT_TRUE(box->RectTextColor()->Visible());
    EXPECT_TRUE(box->ShowMe()->Visible());
    EXPECT_EQ(box->TimerHideEditor()->RunMode(), Mode::Off);

    // Kept visible, the text area stays beneath the preview until the preview draws the text.
    EXPECT_TRUE(area->Visible());
    box->ShowMe()->Snapshot();
    Settle();
    EXPECT_FALSE(area->Visible());

    box->ShowEditor();
    EXPECT_TRUE(area->Visible());
    EXPECT_TRUE(ToolRowVisible());
    EXPECT_FALSE(box->ShowMe()->Visible());
}

TEST_F(EditorShowHide, ClosingWithoutKeepVisibleHidesTheTextAreaAtOnce)
{
    box->keepTextAreaVisible = false;
    box->ShowEditor();
    Close();
    EXPECT_FALSE(area->Visible());
}

TEST_F(EditorShowHide, OpeningAboveTheWindowsTopMovesTheBoxDownForTheTimeOfTheEditing)
{
    box->SetTop(-4);
    box->ShowEditor();
    EXPECT_EQ(box->Top(), 0);
    EXPECT_EQ(box->offset, 4);
    EXPECT_EQ(box->Listbox1()->Height(), 800 - 27 - 3); // ends 3 pixels above the window's bottom
    Close();
    EXPECT_EQ(box->Top(), -4);
    EXPECT_EQ(box->offset, 0);
}

TEST_F(EditorShowHide, ADoubleClickOpensTheEditorOnlyWhenReleasedOverThePreview)
{
    // ShowMe lies at 173, 28 and is 420 x 147: the inside excludes its left and top edges.
    struct Case {
        int x, y;
        bool opens;
    };
    const Case cases[] = {{174, 29, true}, {593, 175, true}, {173, 100, false}, {300, 28, false}, {300, 176, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        box->TimerMonitorClickOutside()->SetRunMode(Mode::Off);
        box->ShowMe()->SetVisible(true);
        box->ShowMe_DoubleClick(*box->ShowMe(), 5, 5);
        fw::Timer &request = *box->TimerShowMeMouseUp();
        EXPECT_EQ(request.RunMode(), Mode::Multiple);

        PointAt(c.x, c.y);
        pointer.ButtonDown = true;
        box->TimerShowMeMouseUp_Action(request); // waits for the release
        EXPECT_EQ(request.RunMode(), Mode::Multiple);

        pointer.ButtonDown = false;
        box->TimerShowMeMouseUp_Action(request);
        EXPECT_EQ(request.RunMode(), Mode::Off);
        EXPECT_EQ(box->ShowMe()->Visible(), !c.opens);
        EXPECT_EQ(box->TimerMonitorClickOutside()->RunMode(), c.opens ? Mode::Multiple : Mode::Off);
    }
}

TEST_F(EditorShowHide, TheEditorsTwoEntriesAreWrittenWhenTheWindowCloses)
{
    window->Close();
    EXPECT_EQ(Module1::Diko->Value("_wrapper_TextBox1KeepTextAreaVisible"), "True");
    EXPECT_FALSE(Module1::Diko->HasKey("_wrapper_TextBox1")); // written when the editor closes

    window = fw::Window::Create<EditorTestWindow>();
    window->Editor()->keepTextAreaVisible = false;
    window->Close();
    EXPECT_EQ(Module1::Diko->Value("_wrapper_TextBox1KeepTextAreaVisible"), "False");
}

TEST_F(EditorShowHide, AnOptionDragMovesTheBoxWithinItsMargins)
{
    box->ShowMe()->SetVisible(true);
    PointAt(box->Left() + box->ShowMe()->Left() + 10, box->Top() + box->ShowMe()->Top() + 10);
    EXPECT_FALSE(box->ShowMe_MouseDown(*box->ShowMe(), 10, 10)); // no Option: no drag

    pointer.Option = true;
    ASSERT_TRUE(box->ShowMe_MouseDown(*box->ShowMe(), 10, 10));
    EXPECT_EQ(box->DragTimer()->Period(), 20);
    EXPECT_EQ(box->DragTimer()->RunMode(), Mode::Multiple);
    const auto drag = [&](int dx, int dy) {
        pointer.Position += QPoint(dx, dy);
        box->DragTimer()->Event_Action();
    };
    drag(-40, 7);
    EXPECT_EQ(QPoint(box->Left(), box->Top()), QPoint(133, 7));
    drag(-500, 0);
    EXPECT_EQ(box->Left(), 30); // marginLeft
    drag(0, -100);
    EXPECT_EQ(box->Top(), -4); // marginTop - ShowMe.Top
    drag(2000, 5000);          // no "StandardCheckHeight": no bound below
    EXPECT_EQ(QPoint(box->Left(), box->Top()), QPoint(935 - 210 - 30, 4996));

    Module1::Diko->SetValue("StandardCheckHeight", "600.9");
    drag(0, 1);
    EXPECT_EQ(box->Top(), 901 - 147 - 59); // Int(600.9 x 1.5) = 901

    box->ShowMe_MouseUp(*box->ShowMe(), 0, 0);
    drag(-100, -100);
    EXPECT_EQ(box->Top(), 901 - 147 - 59); // the timer ticks on but moves nothing
}

// The pointer went on while the program was busy: the drag counts from where the press happened.
TEST_F(EditorShowHide, AnOptionDragWhosePressIsHandledLateFollowsThePointersWholeWay)
{
    box->ShowMe()->SetVisible(true);
    pointer.Option = true;
    PointAt(box->Left() + box->ShowMe()->Left() + 10 - 40, box->Top() + box->ShowMe()->Top() + 10 + 7);
    ASSERT_TRUE(box->ShowMe_MouseDown(*box->ShowMe(), 10, 10));
    box->DragTimer()->Event_Action();
    EXPECT_EQ(QPoint(box->Left(), box->Top()), QPoint(133, 7));
}
