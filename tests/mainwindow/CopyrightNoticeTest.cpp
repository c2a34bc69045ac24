// The copyright-notice window: its keys, OK, Cancel and the clear area, and the stored form.
#include "app/CopyrightNotice.h"
#include "app/Module1.h"
#include "framework/controls/TabOrder.h"
#include "mainwindow/WinFileInfo.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/MenuActions.h"
#include "tests/support/TabWalk.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

namespace {

using Notice = MainWindowFixture;

// Gives the native widget, so that a test can send real Qt key events through the window's own
// handling instead of setting the text directly.
QWidget *Editor(WinFileInfo &window) { return window.TextArea1()->Widget(); }

} // namespace

TEST(CopyrightNoticeText, LineEndsBecomeOneBlankEachAndNothingElseChanges)
{
    struct Case {
        const char *typed, *stored;
    };
    // A CR LF pair counts as one line end, so "\r\r\n\n" is read as CR, CR LF, LF and gives three
    // blanks, not four. Blanks that are already there stay: " x \n" ends in two, its own and the
    // one from the line end.
    const Case cases[] = {
        {"a\r\nb", "a b"},   {"a\n\nb", "a  b"},       {"a\rb", "a b"}, {" x \n", " x  "},
        {"\r\r\n\n", "   "}, {"no break", "no break"}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CopyrightNotice::OneLine(QString(c.typed)), c.stored) << c.typed;
}

TEST(CopyrightNoticeText, TheStoredFormIsTheHexOfTheUtf8Bytes)
{
    EXPECT_EQ(CopyrightNotice::ToStored(QString::fromUtf8("\u00A9")), "C2A9");
    EXPECT_EQ(CopyrightNotice::ToStored(QString::fromUtf8("\u00A9 Zo\u00E9 \u2122")), "C2A9205A6FC3A920E284A2");
    EXPECT_EQ(CopyrightNotice::ToStored(""), "");
    EXPECT_EQ(CopyrightNotice::FromStored("C2A9205A6FC3A920E284A2"), QString::fromUtf8("\u00A9 Zo\u00E9 \u2122"));
}

TEST_F(Notice, OkStoresTheNoticeOnOneLineAndShowsItInTheMainWindow)
{
    auto w = Open();
    auto notice = WinFileInfo::Instance();
    EXPECT_EQ(notice->Title(), "Image File Copyright Notice");
    EXPECT_EQ(notice->TextArea1()->Text(), "");
    EXPECT_TRUE(notice->TextArea1()->SpellCheck());
    // The leading blank and the final line end show that nothing is trimmed: the CR LF in the
    // middle and the LF at the end each become one blank.
    notice->TextArea1()->SetText(QString::fromUtf8(" \u00A9 Ann\r\nand Bob\n"));
    notice->PbOK()->Push();

    EXPECT_FALSE(notice->IsOpen());
    EXPECT_EQ(Module1::Diko->Value("FileInfo"), CopyrightNotice::ToStored(QString::fromUtf8(" \u00A9 Ann and Bob ")));
    // Checked against literal bytes as well, so that the stored form does not rest on ToStored
    // alone: 20 is the leading blank, C2A9 the sign.
    EXPECT_TRUE(Module1::Diko->Value("FileInfo").startsWith("20C2A9"));
    EXPECT_EQ(w->LblFileInfo()->Text(), QString::fromUtf8(" \u00A9 Ann and Bob "));

    // A new window loads what OK stored.
    auto again = WinFileInfo::Instance();
    // The closed window is still held by notice, so the new one cannot have been given its
    // address, and different pointers really mean different windows.
    EXPECT_NE(again, notice);
    EXPECT_EQ(again->TextArea1()->Text(), QString::fromUtf8(" \u00A9 Ann and Bob "));
}

TEST_F(Notice, AnEmptyNoticeIsStoredAsAnEmptyValue)
{
    Open();
    auto notice = WinFileInfo::Instance();
    notice->PbOK()->Push();
    // The key must exist even though nothing was typed. A missing key is what the clear-area test
    // takes as proof that nothing was stored.
    EXPECT_TRUE(Module1::Diko->HasKey("FileInfo"));
    EXPECT_EQ(Module1::Diko->Value("FileInfo"), "");
}

TEST_F(Notice, CancelAndTheCloseButtonKeepTheStoredNotice)
{
    // Written before Open, so that the main window starts with this notice. The bytes 4F 6C 64
    // spell "Old".
    WriteSettings("FileInfo\t;\t4F6C64\n");
    auto w = Open();
    // The second round asks for a new window, so finding "Old" in it again also shows that the
    // edit cancelled in the first round left no trace.
    for (bool viaCloseButton : {false, true}) {
        auto notice = WinFileInfo::Instance();
        EXPECT_EQ(notice->TextArea1()->Text(), "Old");
        notice->TextArea1()->SetText("New");
        if (viaCloseButton)
            notice->NativeWindow()->close();
        else
            notice->PbCancel()->Push();
        EXPECT_FALSE(notice->IsOpen());
        EXPECT_EQ(Module1::Diko->Value("FileInfo"), "4F6C64");
        EXPECT_EQ(w->LblFileInfo()->Text(), "Old");
    }
}

TEST_F(Notice, AskingAgainWhileItIsOpenKeepsTheEdits)
{
    Open();
    auto notice = WinFileInfo::Instance();
    notice->TextArea1()->SetText("typing");
    // Instance hands back the window that is still open. A new one would load the stored notice
    // and lose the typed text.
    EXPECT_EQ(WinFileInfo::Instance(), notice);
    EXPECT_EQ(notice->TextArea1()->Text(), "typing");
}

TEST_F(Notice, TheSignKeysInsertTheirSignsAndReturnInsertsNothing)
{
    Open();
    auto notice = WinFileInfo::Instance();
    QWidget *editor = Editor(*notice);
    QTest::keyClicks(editor, "A");
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    // The keypad's Enter is a key of its own in Qt and needs its own check beside Return.
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(editor, "B");
    EXPECT_EQ(notice->TextArea1()->Text(), QString::fromUtf8("A\u00A9\u00AE\u2122B"));
    EXPECT_TRUE(notice->IsOpen()); // Return did not press OK either

    // With a selection, the sign replaces the whole selection.
    notice->TextArea1()->SetText("one two three");
    // Start 4 and length 3 select "two" in "one two three", so the blanks on both sides must
    // remain.
    notice->TextArea1()->SetSelection(4, 3);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(notice->TextArea1()->Text(), QString::fromUtf8("one \u00A9 three"));

    // Other control keys go on to the text area.
    EXPECT_FALSE(notice->TextArea1_KeyDown(*notice->TextArea1(), QString(QChar(22))));
    // A plain letter is declined as well, which is how the "A" and "B" typed above reached the
    // text.
    EXPECT_FALSE(notice->TextArea1_KeyDown(*notice->TextArea1(), "x"));
}

TEST_F(Notice, TabGoesFromTheTextToOkToCancelAndShiftTabBack)
{
    Open();
    auto notice = WinFileInfo::Instance();
    notice->Show();
    QApplication::setActiveWindow(notice->NativeWindow());
    // Keyboard focus takes effect only in the active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(notice->NativeWindow()));
    notice->TextArea1()->SetFocus();
    // The walk starts with the focus in the text area, so a full forward round names that control
    // last.
    const QStringList round = {"PbOK", "PbCancel", "TextArea1"};
    EXPECT_EQ(WalkTab(*notice, true), round);
    EXPECT_EQ(WalkTab(*notice, false), Reversed(round));
    EXPECT_EQ(notice->TextArea1()->Text(), "") << "Tab is no text here";
}

// The main window's design gives the editor and the logo box their places in the Tab order.
TEST_F(Notice, TheMainWindowsEditorAndLogoBoxHaveTheirTabPlaces)
{
    auto w = Open();
    QStringList order;
    for (fw::RectControl *control : fw::TabOrder(*w))
        order << control->Name();
    EXPECT_EQ(w->TextBox1()->TabIndex, 1);
    EXPECT_EQ(w->PicBox1()->TabIndex, 8);
    EXPECT_LT(order.indexOf("TextBox1"), order.indexOf("PbSelect"));
    EXPECT_LT(order.indexOf("PbSelect"), order.indexOf("PicBox1"));
    EXPECT_LT(order.indexOf("PicBox1"), order.indexOf("SliderTransparency"));
    // The editor's own controls in its place.
    EXPECT_GT(order.indexOf("TextArea1"), order.indexOf("TextBox1"));
    // Together with the check above, this places the inner text area after its box and before the
    // next control, PbSelect.
    EXPECT_LT(order.indexOf("TextArea1"), order.indexOf("PbSelect"));
}

TEST_F(Notice, TheClearAreaEmptiesTheTextOnAReleaseInsideItOnly)
{
    Open();
    auto notice = WinFileInfo::Instance();
    QWidget *area = notice->CvsClear()->Widget();
    // The release points below are chosen for exactly this size, so another size would make them
    // meaningless.
    ASSERT_EQ(area->size(), QSize(32, 32));
    struct Case {
        QPoint release;
        bool clears;
    };
    // Both edges count as inside: a release at 32,32 still clears, although the last pixel of a 32
    // by 32 widget is 31,31. One step further, at 33 or -1, the text stays.
    const Case cases[] = {{{16, 16}, true}, {{32, 32}, true}, {{0, 0}, true}, {{33, 10}, false}, {{10, -1}, false}};
    for (const Case &c : cases) {
        notice->TextArea1()->SetText("notice");
        // The press is inside the area in each case, so the release point alone decides the
        // result.
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(area, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(notice->TextArea1()->Text(), c.clears ? "" : "notice") << c.release.x() << "," << c.release.y();
    }
    EXPECT_FALSE(Module1::Diko->HasKey("FileInfo")); // only OK stores
}

TEST_F(Notice, TheButtonAndTheMenuItemShowTheSameWindow)
{
    auto w = Open();
    w->BvlFileInfo()->Push();
    auto notice = WinFileInfo::Instance();
    EXPECT_TRUE(notice->NativeWindow()->isVisible());
    EXPECT_TRUE(notice->NativeWindow()->isModal());
    // Triggering the action directly gets past the modal notice, which would keep a user from
    // reaching the menu.
    NativeAction(*w, *w->FileFileInfo())->trigger();
    EXPECT_EQ(WinFileInfo::Instance(), notice);
    // The main window and one notice; a third entry would mean that the menu item had built a
    // second notice.
    EXPECT_EQ(fw::Window::LiveWindows().size(), 2u);
}

TEST_F(Notice, OkEndsAWindowThatOnlyItsOwnOpeningKeptAlive)
{
    auto w = Open();
    w->BvlFileInfo()->Push();
    // Only a raw pointer leaves the block below. A shared reference kept here would hold the
    // window alive and defeat the test.
    QWidget *ok = nullptr;
    {
        auto notice = WinFileInfo::Instance();
        notice->TextArea1()->SetText("Mine");
        ok = notice->PbOK()->Widget();
    }
    // Closing from its own button releases the last reference while the click is handled.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(fw::Window::LiveWindows().size(), 1u);
    EXPECT_EQ(w->LblFileInfo()->Text(), "Mine");
    // No event loop runs here, so deletions that closing left pending are carried out now, inside
    // this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
