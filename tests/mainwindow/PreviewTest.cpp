// The preview's drop set-up, the help icon, the cursors and "Reset boxes position".
#include "help/Manual.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <QTest>

namespace {

using Preview = MainWindowFixture;

bool HelpIsOpen()
{
    for (const auto &window : fw::Window::LiveWindows())
        if (std::dynamic_pointer_cast<Manual>(window))
            return true;
    return false;
}

} // namespace

TEST_F(Preview, ThePreviewAcceptsDroppedPictureFilesInAnyLetterCase)
{
    auto w = Open();
    fw::Canvas &preview = *w->CvsPreview();
    EXPECT_TRUE(preview.Widget()->acceptDrops());
    EXPECT_EQ(preview.HelpTag(), "");
    for (const char *name : {"/p/a.jpg", "/p/b.JPEG", "/p/c.Png", "/p/d.gif", "/p/e.TIF", "/p/f.tiff", "/p/g.bmp"})
        EXPECT_TRUE(preview.AcceptsFile(name)) << name;
    for (const char *name : {"/p/a.txt", "/p/b.webp", "/p/noextension", "/p/c.jpg.txt"})
        EXPECT_FALSE(preview.AcceptsFile(name)) << name;
}

TEST_F(Preview, ReleasingOnTheHelpIconOpensTheHelpWindowEdgesIncluded)
{
    struct Case {
        QPoint release;
        bool opens;
    };
    const Case cases[] = {{{20, 20}, true}, {{41, 41}, true}, {{0, 0}, true}, {{42, 20}, false}, {{20, -1}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x() << "," << c.release.y());
        auto w = Open();
        QWidget *icon = w->CvsManual()->Widget();
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(icon, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(HelpIsOpen(), c.opens);
        TearDown();
        SetUp();
    }
}

TEST_F(Preview, TheCursorShowsWhatTheMouseCanDo)
{
    auto w = Open();
    fw::Canvas &icon = *w->CvsManual();
    w->CvsManual_MouseEnter(icon);
    EXPECT_EQ(icon.Widget()->cursor().shape(), Qt::PointingHandCursor);
    w->CvsManual_MouseExit(icon);
    EXPECT_EQ(icon.Widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Preview, ResetBoxesPositionAsksFirstAndMovesOnlyOnReset)
{
    auto w = Open();
    auto *logoBox = w->PicBox1();
    auto *textCanvas = w->CvsWatermark();
    logoBox->SetBounds(500, 600, 120, 90);
    textCanvas->SetBounds(-300, 20, 300, 105);

    dialogs->answer = 1; // Cancel
    EXPECT_TRUE(w->ResetControlsPosition_Action());
    EXPECT_EQ(logoBox->Left(), 500);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(dialogs->messages[0], "Do you want to reset boxes position the way they were at first launch?");
    EXPECT_EQ(dialogs->explanations[0], "This is useful if you moved boxes out of the window. ");

    dialogs->answer = 0; // Reset
    EXPECT_TRUE(w->ResetControlsPosition_Action());
    EXPECT_EQ(QRect(logoBox->Left(), logoBox->Top(), logoBox->Width(), logoBox->Height()), QRect(34, 38, 120, 90));
    EXPECT_EQ(QRect(textCanvas->Left(), textCanvas->Top(), textCanvas->Width(), textCanvas->Height()),
              QRect(167, 391, 300, 105));
}
