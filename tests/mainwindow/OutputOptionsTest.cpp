// The format set, the size fields with their key filter and text rule, and the size box.
#include "app/Module1.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/MenuActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <set>

namespace {

using OutputOptions = MainWindowFixture;

// The default marks a missing key, so a test can tell nothing stored from a stored Same.
QString StoredSize() { return Module1::Diko->Value("pictureSize", "(none)"); }

} // namespace

TEST_F(OutputOptions, TheSizeFieldsTakeDigitsBackspaceTabAndTheSideArrowsOnly)
{
    auto w = Open();
    // Codes 8 and 9 are Backspace and Tab, 28 and 29 the side arrows. The handlers return true to
    // refuse a key, hence the negation in the checks.
    const std::set<int> accepted{8, 9, 28, 29, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    for (int code = 0; code < 128; ++code) {
        const QString key{QChar(char16_t(code))};
        EXPECT_EQ(w->TfWidth_KeyDown(*w->TfWidth(), key), !accepted.count(code)) << code;
        EXPECT_EQ(w->TfHeight_KeyDown(*w->TfHeight(), key), !accepted.count(code)) << code;
    }
    // Goes past the 128 codes of the loop: a letter outside ASCII is refused too.
    EXPECT_TRUE(w->TfWidth_KeyDown(*w->TfWidth(), QString::fromUtf8("\u00E9")));

    // Through the keyboard: letters, the point, Return and Delete never reach the field.
    QTest::keyClicks(w->TfWidth()->Widget(), "1a.2");
    QTest::keyClick(w->TfWidth()->Widget(), Qt::Key_Return);
    QTest::keyClick(w->TfWidth()->Widget(), Qt::Key_Left);
    // The caret now stands between 1 and 2. A working Delete would take the 2, but the text stays
    // 12; Backspace then takes the 1 and leaves 2.
    QTest::keyClick(w->TfWidth()->Widget(), Qt::Key_Delete);
    EXPECT_EQ(w->TfWidth()->Text(), "12");
    QTest::keyClick(w->TfWidth()->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(w->TfWidth()->Text(), "2");
}

// Ctrl and a letter are the Edit menu's before the field's key filter sees them, as a command
// key is; the filter sees only what is typed.
TEST_F(OutputOptions, TheEditMenuShortcutsWorkInTheSizeFields)
{
    auto w = Open();
    QMainWindow *window = w->NativeWindow();
    // Qt delivers menu shortcuts to the active window, so the test must wait for activation before
    // it sends one.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QClipboard *clipboard = QApplication::clipboard();
    QWidget *width = w->TfWidth()->Widget();
    const auto ctrl = [&](Qt::Key key) { QTest::keyClick(width, key, Qt::ControlModifier); };
    w->TfWidth()->SetFocus();
    QTest::keyClicks(width, "640");

    ctrl(Qt::Key_A);
    ctrl(Qt::Key_C);
    EXPECT_EQ(clipboard->text(), "640");
    clipboard->setText("1024");
    ctrl(Qt::Key_A);
    ctrl(Qt::Key_V);
    EXPECT_EQ(w->TfWidth()->Text(), "1024");
    // A single undo brings back 640, so pasting over a selection counts as one step.
    ctrl(Qt::Key_Z);
    EXPECT_EQ(w->TfWidth()->Text(), "640");
    ctrl(Qt::Key_A);
    ctrl(Qt::Key_X);
    EXPECT_EQ(w->TfWidth()->Text(), "");
    EXPECT_EQ(clipboard->text(), "640");
    QTest::keyClicks(width, "8a0");
    EXPECT_EQ(w->TfWidth()->Text(), "80") << "letters are still refused";

    // The Edit menu shown while no text had the focus shows Paste disabled; the shortcut asks
    // again when it is pressed.
    w->CkbxSize()->SetFocus();
    auto *edit = NativeMenu(*w, *w->EditMenu());
    ASSERT_NE(edit, nullptr);
    edit->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    // findChild looks for the action by object name, which is the menu item's name. Paste is off
    // here because the focus is on the check box.
    EXPECT_FALSE(edit->findChild<QAction *>(w->EditPaste()->Name)->isEnabled());
    edit->hide();
    w->TfWidth()->SetFocus();
    clipboard->setText("480");
    ctrl(Qt::Key_A);
    ctrl(Qt::Key_V);
    EXPECT_EQ(w->TfWidth()->Text(), "480");
}

TEST_F(OutputOptions, TypingASizeFollowsTheChangeRule)
{
    struct Case {
        const char *startWidth, *startHeight;
        const char *field; // the field typed into
        const char *typed;
        const char *width, *height;
        const char *stored; // "(none)": nothing stored
        bool sameTicked;
    };
    // The keys arrive one by one and the rule runs after each. With 640 in the width, typing 480
    // stores nothing at 4, then 640x48 at 48 and 640x480 at the end. For 007 each leading 0 is
    // emptied before the next key, so just 7 is left, which is below 10.
    const Case cases[] = {
        {"", "", "w", "640", "640", "", "(none)", true},      // no height: nothing stored
        {"640", "", "h", "4", "640", "4", "(none)", true},    // below 10
        {"640", "", "h", "48", "640", "48", "640x48", false}, // from 10 on
        {"640", "", "h", "480", "640", "480", "640x480", false},
        {"", "5", "w", "640", "640", "5", "640x5", false},   // only the changed field is held against 10
        {"", "", "w", "0", "", "", "(none)", true},          // a lone 0 is emptied at once
        {"5", "", "w", "0", "50", "", "(none)", true},       // a 0 behind a 5 gives 50
        {"", "480", "w", "007", "7", "480", "(none)", true}, // leading zeros typed first vanish
        {"", "480", "w", "10", "10", "480", "10x480", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed + " after " + c.startWidth + "x" + c.startHeight);
        auto w = Open();
        w->TfWidth()->SetText(c.startWidth);
        w->TfHeight()->SetText(c.startHeight);
        // No case starts with both fields filled, so setting the texts must not store a size yet.
        ASSERT_EQ(StoredSize(), "(none)");

        fw::TextField *field = std::string(c.field) == "w" ? w->TfWidth() : w->TfHeight();
        QTest::keyClicks(field->Widget(), c.typed);
        EXPECT_EQ(w->TfWidth()->Text(), c.width);
        EXPECT_EQ(w->TfHeight()->Text(), c.height);
        EXPECT_EQ(StoredSize(), c.stored);
        EXPECT_EQ(w->CkbxSize()->Value(), c.sameTicked);
        // The framework prepares the fixture once per test, not per case, so the loop renews it by
        // hand. Ending with SetUp leaves a prepared fixture for the final TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(OutputOptions, TickingSameAsOriginalEmptiesTheFieldsAndUntickingKeepsThem)
{
    auto w = Open();
    QTest::keyClicks(w->TfWidth()->Widget(), "640");
    QTest::keyClicks(w->TfHeight()->Widget(), "480");
    ASSERT_FALSE(w->CkbxSize()->Value());
    // Typing the size has unticked the box, so this click ticks it and the one further down
    // unticks it.
    QTest::mouseClick(w->CkbxSize()->Widget(), Qt::LeftButton);
    EXPECT_TRUE(w->CkbxSize()->Value());
    EXPECT_EQ(w->TfWidth()->Text(), "");
    EXPECT_EQ(w->TfHeight()->Text(), "");
    EXPECT_EQ(StoredSize(), "Same");
    QTest::mouseClick(w->CkbxSize()->Widget(), Qt::LeftButton);
    EXPECT_FALSE(w->CkbxSize()->Value());
    // Unticking stores nothing by itself: Same stands, and the old numbers do not come back.
    EXPECT_EQ(StoredSize(), "Same");
    EXPECT_EQ(w->TfWidth()->Text(), "");
}

TEST_F(OutputOptions, PastedTextThatWouldBreakTheSettingsFileIsNotStored)
{
    auto w = Open();
    w->TfHeight()->SetText("480");
    // Tab, semicolon, tab separates key and value in the settings file, so this text must not
    // become part of a value. The height is set first, so that the width text alone is what holds
    // back storing.
    w->TfWidth()->SetText("640\t;\tx");
    EXPECT_EQ(StoredSize(), "(none)");
    w->TfWidth()->SetText("640");
    EXPECT_EQ(StoredSize(), "640x480");
}

TEST_F(OutputOptions, EachFormatButtonStoresItsValueAndOnlyTheChosenOneIsRestored)
{
    const char *values[] = {"Same", "BMP", "GIF", "JPG", "PNG", "TIF"};
    for (int index = 5; index >= 0; --index) {
        SCOPED_TRACE(index);
        auto w = Open();
        if (index == 0) // selected by design: choose another one first
            QTest::mouseClick(w->RbtnFileFormat(1)->Widget(), Qt::LeftButton, {}, QPoint(6, 10));
        QTest::mouseClick(w->RbtnFileFormat(index)->Widget(), Qt::LeftButton, {}, QPoint(6, 10));
        // The settings file has this key as fileFormat, so the lookup does not depend on letter
        // case.
        EXPECT_EQ(Module1::Diko->Value("FileFormat"), values[index]);
        // Restart reads the choice back from the file, so the buttons below show what was saved,
        // not what was clicked.
        w = Restart();
        for (int i = 0; i <= 5; ++i)
            EXPECT_EQ(w->RbtnFileFormat(i)->Value(), i == index) << i;
        TearDown();
        SetUp();
    }
}

TEST_F(OutputOptions, AStoredFormatInAnyLetterCaseSelectsItsButton)
{
    WriteSettings("fileFormat\t;\tgif\n");
    auto w = Open();
    EXPECT_TRUE(w->RbtnFileFormat(2)->Value());
    EXPECT_FALSE(w->RbtnFileFormat(0)->Value());
}

TEST_F(OutputOptions, PrepareOnlyBelongsToTheWindowItself)
{
    auto w = Open();
    EXPECT_EQ(w->CkbxPrepareOnly()->Parent, nullptr);
    QTest::mouseClick(w->CkbxPrepareOnly()->Widget(), Qt::LeftButton);
    EXPECT_TRUE(w->CkbxPrepareOnly()->Value());
    // Ticking leaves no key of the control's name behind.
    EXPECT_FALSE(Module1::Diko->HasKey("CkbxPrepareOnly"));
}
