// The editor as a container control: its design on the window, the opening, and the parts of
// it that let the mouse through to what lies beneath.
#include "tests/overlays/TextBoxFixture.h"

#include "framework/controls/Application.h"

#include <QTest>

TEST_F(TextBoxFixture, TheDesignPlacesTheControlsInTheContainerWithTheRightEdgeLocksApplied)
{
    EXPECT_EQ(QRect(box->Left(), box->Top(), box->Width(), box->Height()), QRect(173, 0, 420, 408));
    struct Case {
        fw::RectControl *control;
        QRect place; // in the container, after it grew from 384 to 420
        bool visible;
        bool takesFocus;
    };
    const Case cases[] = {
        // The print area only serves the program: no focus, whether shown or not.
        {box->TextAreaPrint(0), {0, 200, 726, 530}, false, false},
        {box->TextArea1(), {0, 28, 420, 147}, true, true},
        {box->ShowMe(), {0, 28, 420, 147}, false, false},
        {box->CloseLabel(), {-44, 27, 23, 35}, true, false},
        {box->PopupMenu1(), {81, 0, 52, 22}, true, false},
        {box->FontButton(), {162, 0, 258, 27}, true, false},
        {box->BevelButtonBold(), {0, 0, 27, 27}, true, false},
        {box->BevelButtonItalic(), {27, 0, 27, 27}, true, false},
        {box->BevelButtonUnderline(), {54, 0, 27, 27}, true, false},
        {box->Listbox1(), {148, 27, 219, 379}, false, true},
        {box->RectTextColor(), {134, 0, 27, 27}, true, false},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.control, nullptr);
        SCOPED_TRACE(c.control->Name().toStdString());
        EXPECT_EQ(QRect(c.control->Left(), c.control->Top(), c.control->Width(), c.control->Height()), c.place);
        EXPECT_EQ(c.control->Visible(), c.visible);
        EXPECT_EQ(c.control->Widget()->focusPolicy() != Qt::NoFocus, c.takesFocus);
        EXPECT_EQ(c.control->TrueWindow(), window.get());
    }
    EXPECT_EQ(box->TimerInvalidate()->RunMode(), fw::Timer::Mode::Multiple);
    EXPECT_EQ(box->TimerMonitorClickOutside()->RunMode(), fw::Timer::Mode::Off);
    EXPECT_EQ(box->PopupMenu1()->RowCount(), 19);
    EXPECT_EQ(box->PopupMenu1()->Text(), "8");
    // The window finds the editor, not the editor's controls.
    EXPECT_EQ(window->ControlNamed("TextArea1"), nullptr);
}

TEST_F(TextBoxFixture, OpeningSizesTheTextFromThePopupThenRaisesOpenOnce)
{
    EXPECT_EQ(window->opened, 1);
    EXPECT_EQ(area->TextSize(), 16);           // row "8" times ratio 2
    EXPECT_EQ(box->ShowMe()->Parent, nullptr); // taken out of the text area
    EXPECT_EQ(box->RectTextColor()->FillColor, QColor(0, 0, 0));
    EXPECT_EQ(box->TextColor(), QColor(0, 0, 0));
    EXPECT_EQ(box->SettingsName(), "_wrapper_TextBox1");
}

TEST_F(TextBoxFixture, MyTopIsTheTextAreasTopInTheWindowAndZeroChangesNothing)
{
    EXPECT_EQ(box->myTop(), 28);
    box->SetmyTop(0);
    EXPECT_EQ(box->Top(), 0);
    box->SetmyTop(100);
    EXPECT_EQ(box->Top(), 72);
    EXPECT_EQ(box->myTop(), 100);
}

// Where the editor shows nothing, presses and drops reach the preview beneath it: Qt finds the
// widget under a point the same way for both.
TEST_F(TextBoxFixture, TheEmptyPartOfTheContainerLetsPressesAndDropsThroughToThePreview)
{
    QWidget *content = window->Content();
    const QPoint belowTheTextArea(373, 300); // in the container, over the preview and under the list
    EXPECT_EQ(content->childAt(belowTheTextArea), window->Preview()->Widget());

    QWidget *overText = content->childAt(QPoint(300, 100));
    ASSERT_NE(overText, nullptr);
    EXPECT_TRUE(overText == area->Widget() || area->Widget()->isAncestorOf(overText));

    // The font list, once open, takes its place.
    box->Listbox1()->SetVisible(true);
    QWidget *overList = content->childAt(belowTheTextArea);
    EXPECT_TRUE(overList == box->Listbox1()->Widget() || box->Listbox1()->Widget()->isAncestorOf(overList));

    // A container that shows nothing takes no point at all.
    for (const auto &control : box->Controls())
        if (auto *rect = dynamic_cast<fw::RectControl *>(control.get()))
            rect->SetVisible(false);
    EXPECT_EQ(content->childAt(QPoint(300, 100)), nullptr);
    EXPECT_EQ(content->childAt(belowTheTextArea), window->Preview()->Widget());
}

TEST_F(TextBoxFixture, ActivatingTheWindowRepaintsThePreviewWithoutFailing)
{
    // Without an application object, a failure in a handler goes to the last resort.
    ASSERT_EQ(fw::Application::Current(), nullptr);
    QStringList failures;
    fw::Application::SetLastResort([&](const fw::RuntimeException &e) { failures << e.TypeName() + ": " + e.Message; });
    box->ShowMe()->SetVisible(true);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window->NativeWindow(), &activate);
    Settle();
    fw::Application::SetLastResort(nullptr);
    EXPECT_EQ(failures, QStringList());
}
