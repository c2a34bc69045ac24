// The logo box on the main window: the window's logo picture, its white mode and its cache.
#include "framework/controls/ContextMenu.h"
#include "mainwindow/Window1.h"
#include "overlays/PicBox.h"
#include "tests/support/AppFixture.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>

namespace {

// Runs the logo box on the application's main window, which holds the logo at its original size
// while the box holds the fitted picture. A drop or a reopened box fills the window's copy, and
// the close mark empties it. The menu test sends real Qt mouse events and checks the window's
// white mode and cached picture, which the box's menu changes. The window can be fetched only once
// Start() has run.
class LogoBoxOnTheMainWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
        main = Window1::Instance();
    }
    void TearDown() override
    {
        // The chooser is set statically and captures a test's local variables by reference, so it
        // must not outlast the test.
        fw::ContextMenu::SetChooser(nullptr);
        AppFixture::TearDown();
    }

    // Sets the bounds before the open event, because opening loads the stored logo and the box
    // should have its size by then. A second call puts another box of the same name on the window,
    // as a new run would.
    PicBox *OpenBox()
    {
        PicBox *box = main->Add(std::make_shared<PicBox>(), "PicBox1");
        box->SetBounds(34, 38, 100, 100);
        box->Event_Open();
        return box;
    }
    static QString MakePicture(const QString &path)
    {
        // Nothing else here creates the drops folder, and QImage::save() does not create folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixelColor(0, 0, Qt::black);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    std::shared_ptr<Window1> main;
};

} // namespace

TEST_F(LogoBoxOnTheMainWindow, DropRestoreAndRemovalGoThroughTheWindowsLogo)
{
    PicBox *box = OpenBox();
    EXPECT_EQ(main->CvsPicBoxOrgPic(), nullptr);
    fw::DragItem item;
    item.FilePaths = {MakePicture(FreshDataFolder() + "/drops/logo.png")};
    box->Event_DropObject(item, 1);
    ASSERT_NE(main->CvsPicBoxOrgPic(), nullptr);
    // The width is the file's own 40, not the 100 it would have when fitted to the box.
    EXPECT_EQ(main->CvsPicBoxOrgPic()->Width(), 40);
    box->Snapshot();
    ASSERT_NE(box->DisplayPic, nullptr);

    // Opened again (the next run), the box gives the window the stored logo.
    main->SetCvsPicBoxOrgPic(nullptr);
    PicBox *reopened = OpenBox();
    // The window's logo was cleared just before, so this one can only come from opening the box
    // with the stored entry.
    ASSERT_NE(main->CvsPicBoxOrgPic(), nullptr);

    EXPECT_FALSE(reopened->Event_MouseDown(95, 5)); // the close mark
    EXPECT_EQ(main->CvsPicBoxOrgPic(), nullptr);
    EXPECT_EQ(reopened->DisplayPic, nullptr);
}

TEST_F(LogoBoxOnTheMainWindow, TheContextMenuSwitchesTheWhiteModeAndClearsTheCache)
{
    PicBox *box = OpenBox();
    // The check mark U+2714 is followed by the variation selector U+FE0E, which asks for the plain
    // text form instead of an emoji. Both belong to the expected menu text.
    const QString mark = QString(QChar(0x2714)) + QChar(0xFE0E) + " ";
    struct Case {
        int64_t mode;
        QStringList offered;
        int chosen;
        int64_t after;
    };
    // Item 0 sets mode 0 and item 1 sets mode 1. The first and third rows choose the item already
    // marked and expect the same mode, so a choice sets the mode and does not toggle it.
    const Case cases[] = {
        {1, {"Image white solid", mark + "Image white transparent"}, 1, 1},
        {1, {"Image white solid", mark + "Image white transparent"}, 0, 0},
        {0, {mark + "Image white solid", "Image white transparent"}, 0, 0},
        {0, {mark + "Image white solid", "Image white transparent"}, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", item " << c.chosen);
        main->LogoWhiteTransparent = c.mode;
        // A placeholder picture, so that the null check at the end of the round shows the cache
        // was really cleared.
        main->CvsPicBoxOrgPicCached = std::make_shared<fw::Picture>(1, 1);
        QStringList offered;
        // Answers in place of the user: it notes the item texts in order, then returns the item to
        // choose. It refers to this round's list, so each round installs a new one.
        fw::ContextMenu::SetChooser([&](const fw::MenuItem &menu, QPoint) {
            for (int i = 0; i < menu.Count(); ++i)
                offered << menu.Item(i)->Text;
            return menu.Item(c.chosen);
        });
        // A right click: the press is left alone, the menu event opens the menu.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(box->Widget(), &press);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(50, 50),
                                    box->Widget()->mapToGlobal(QPoint(50, 50)));
        QCoreApplication::sendEvent(box->Widget(), &menuEvent);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(main->LogoWhiteTransparent, c.after);
        // Expected in all four cases, including those where the mode stays as it was.
        EXPECT_EQ(main->CvsPicBoxOrgPicCached, nullptr);
    }
}
