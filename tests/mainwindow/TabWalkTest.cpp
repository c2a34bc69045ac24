// Tab and Shift+Tab in the main window: round every control the user works, in the design's
// order, through the editor's text and the logo box, and never held by a control that only
// serves the program.
#include "tests/support/TabWalk.h"
#include "mainwindow/Window1.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <QApplication>
#include <QTest>

namespace {

using MainWindowTab = MainWindowFixture;

} // namespace

TEST_F(MainWindowTab, TabAndShiftTabGoRoundEveryControlTheUserWorks)
{
    auto w = Open();
    QApplication::setActiveWindow(w->NativeWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->NativeWindow()));
    w->TextBox1()->TextArea1()->SetFocus();
    ASSERT_EQ(FocusedControl(*w), "TextArea1");

    const QStringList round = {"PbSelect",           "PicBox1",
                               "SliderTransparency", "PbOpen",
                               "RbtnFileFormat(0)",  "RbtnFileFormat(3)",
                               "RbtnFileFormat(2)",  "RbtnFileFormat(1)",
                               "RbtnFileFormat(4)",  "RbtnFileFormat(5)",
                               "CkbxSize",           "TfWidth",
                               "TfHeight",           "SliderTransparencyText",
                               "BvlFileInfo",        "CkbxPrepareOnly",
                               "TextArea1"};
    EXPECT_EQ(WalkTab(*w, true), round);
    EXPECT_EQ(WalkTab(*w, false), Reversed(round));

    // No Tab became text on the way. The render area is still where the design put it, shown
    // beyond the window's edge, and no key, click or activation can give it the focus.
    EXPECT_FALSE(w->TextBox1()->TextArea1()->Text().contains('\t'));
    EXPECT_FALSE(w->TextAreaRenderText()->Text().contains('\t'));
    EXPECT_TRUE(w->TextAreaRenderText()->Widget()->isVisible());
    EXPECT_EQ(w->TextAreaRenderText()->Left(), 1162);
    EXPECT_EQ(w->TextAreaRenderText()->Widget()->focusPolicy(), Qt::NoFocus);
}
