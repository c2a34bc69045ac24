// The logo box's press zones, drags and hover cursor, with the global pointer scripted.
#include "framework/core/FolderItem.h"
#include "overlays/PicBox.h"
#include "tests/overlays/OverlayFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>

namespace {

class PicBoxDrag : public OverlayFixture {
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        box = AddBox<PicBox>("PicBox1", 34, 38, 100, 100);
    }

    void Press(int x, int y, bool expectTaken)
    {
        PointAt(box->Left() + x, box->Top() + y);
        EXPECT_EQ(box->Event_MouseDown(x, y), expectTaken) << x << "," << y;
    }
    void MoveBy(int dx, int dy)
    {
        pointer.Position += QPoint(dx, dy);
        box->TimerFollowMouse_Action(tick);
    }
    // Releases the button where the pointer is, in the box's coordinates as the event gives them.
    void Release()
    {
        const QPoint at = pointer.Position - window->Content()->mapToGlobal(QPoint(box->Left(), box->Top()));
        box->Event_MouseUp(at.x(), at.y());
    }
    QRect Geometry() const { return {box->Left(), box->Top(), box->Width(), box->Height()}; }

    // A logo file in a folder of its own, kept by the box as a drop would.
    void DropLogo()
    {
        const QString folder = FreshDataFolder() + "/drops";
        QDir().mkpath(folder);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(folder + "/logo.png"));
        fw::DragItem item;
        item.FilePaths = {folder + "/logo.png"};
        box->Event_DropObject(item, 1);
        ASSERT_TRUE(Module1::Diko->HasKey(PicBox::LogoKey()));
    }

    PicBox *box = nullptr;
    fw::Timer tick;
};

} // namespace

TEST_F(PicBoxDrag, PressZonesOfA100By100Box)
{
    enum class Does { Resize, Move, Remove };
    struct Case {
        int x, y;
        Does does;
    };
    const Case cases[] = {
        {90, 90, Does::Resize}, {99, 99, Does::Resize}, {89, 95, Does::Move},
        {88, 0, Does::Remove},  {99, 12, Does::Remove}, {95, 5, Does::Remove},
        {87, 5, Does::Move},    {95, 13, Does::Move},   {0, 0, Does::Move},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        box->SetBounds(34, 38, 100, 100);
        DropLogo();
        box->Snapshot(); // a paint fits the logo
        ASSERT_NE(box->DisplayPic, nullptr);
        Press(c.x, c.y, c.does != Does::Remove);
        MoveBy(7, 5);
        Release();
        switch (c.does) {
        case Does::Resize: EXPECT_EQ(Geometry(), QRect(34, 38, 107, 105)); break;
        case Does::Move: EXPECT_EQ(Geometry(), QRect(41, 43, 100, 100)); break;
        case Does::Remove:
            EXPECT_EQ(Geometry(), QRect(34, 38, 100, 100));
            EXPECT_EQ(box->DisplayPic, nullptr);
            EXPECT_FALSE(Module1::Diko->HasKey(PicBox::LogoKey()));
            break;
        }
        if (c.does != Does::Remove) {
            EXPECT_NE(box->DisplayPic, nullptr);
        }
    }
}

TEST_F(PicBoxDrag, InASmallBoxTheHandleWinsOverTheCloseMark)
{
    box->SetBounds(34, 38, 100, 20);
    Press(95, 11, true);
    MoveBy(10, 10);
    EXPECT_EQ(Geometry(), QRect(34, 38, 110, 30));
}

TEST_F(PicBoxDrag, EachStepFollowsThePointerFromThePreviousStep)
{
    Press(50, 50, true);
    MoveBy(10, 0);
    MoveBy(0, 0); // still: nothing
    MoveBy(-300, 500);
    EXPECT_EQ(Geometry(), QRect(-256, 538, 100, 100));
    Release();
    MoveBy(20, 20); // the timer goes on ticking after the release and does nothing
    EXPECT_EQ(Geometry(), QRect(-256, 538, 100, 100));
}

// The pointer goes on while the program is busy: a press handled late counts from where it
// happened, and a release handled late ends the drag where the button came up.
TEST_F(PicBoxDrag, ADragWhosePressIsHandledLateEndsWhereThePointerEnds)
{
    struct Case {
        const char *what;
        QPoint press;
        bool tickBeforeRelease;
        QRect ends;
    };
    const Case cases[] = {
        {"move, then followed by the timer", {50, 50}, true, QRect(334, 338, 100, 100)},
        {"move, pressed and released in one go", {50, 50}, false, QRect(334, 338, 100, 100)},
        {"resize, then followed by the timer", {95, 95}, true, QRect(34, 38, 400, 400)},
        {"resize, pressed and released in one go", {95, 95}, false, QRect(34, 38, 400, 400)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box->SetBounds(34, 38, 100, 100);
        PointAt(box->Left() + c.press.x() + 300, box->Top() + c.press.y() + 300); // moved on meanwhile
        ASSERT_TRUE(box->Event_MouseDown(c.press.x(), c.press.y()));
        if (c.tickBeforeRelease)
            box->TimerFollowMouse_Action(tick);
        Release();
        EXPECT_EQ(Geometry(), c.ends);
        MoveBy(20, 20); // released: nothing follows
        EXPECT_EQ(Geometry(), c.ends);
    }
}

TEST_F(PicBoxDrag, ShiftKeepsTheBoxSquareAndTheSizeHasAFloor)
{
    Press(95, 95, true);
    pointer.Shift = true;
    MoveBy(30, -60);
    EXPECT_EQ(Geometry().size(), QSize(130, 130));
    pointer.Shift = false;
    MoveBy(-500, -500); // a box of no size could not be grabbed or show its logo
    EXPECT_EQ(Geometry().size(), QSize(PicBox::MinimumSide, PicBox::MinimumSide));
    MoveBy(40, 0);
    EXPECT_EQ(Geometry().size(), QSize(50, 10));
}

TEST_F(PicBoxDrag, AResizeStepRefitsTheStoredLogoFile)
{
    DropLogo(); // 40 x 20
    Press(95, 95, true);
    MoveBy(100, 0);
    ASSERT_NE(box->DisplayPic, nullptr);
    EXPECT_EQ(QSize(box->DisplayPic->Width(), box->DisplayPic->Height()), QSize(200, 100));

    // Once the file is gone, a step keeps the last fit; the box goes on showing the logo it holds.
    QFile::remove(Module1::Diko->Value(PicBox::LogoKey()));
    MoveBy(-100, 0);
    EXPECT_EQ(Geometry().size(), QSize(100, 100));
    EXPECT_EQ(box->DisplayPic->Width(), 200);
    box->Snapshot();
    EXPECT_EQ(box->DisplayPic->Width(), 100);
}

TEST_F(PicBoxDrag, AContextualClickIsLeftToTheContextMenu)
{
    // The right button's press reaches the box as a mouse-down it does not take.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    PointAt(box->Left() + 50, box->Top() + 50);
    QCoreApplication::sendEvent(box->Widget(), &press);
    MoveBy(10, 10);
    EXPECT_EQ(Geometry(), QRect(34, 38, 100, 100));
}

TEST_F(PicBoxDrag, WithoutAFrameOnlyAnOptionPressMoves)
{
    box->noDropNoFrame = true;
    Press(95, 95, false); // no handle, no close mark
    Press(50, 50, false);
    pointer.Option = true;
    Press(95, 95, true);
    MoveBy(5, 5);
    EXPECT_EQ(Geometry(), QRect(39, 43, 100, 100));
}

TEST_F(PicBoxDrag, TheCloseDotClosesTheBoxWhichStoresItsPlace)
{
    box->CloseButton = true;
    Press(5, 5, false);
    EXPECT_FALSE(box->CloseButtonClicked); // set on the way, cleared by the closing
    EXPECT_FALSE(box->Visible());
    EXPECT_EQ(Stored("PicBox1", "Left"), "34");
    Press(50, 50, false); // a closed box takes no press
}

TEST_F(PicBoxDrag, TheCloseAreaActsOnlyOnAPressStrictlyInsideItsCorner)
{
    fw::Timer timer;
    EXPECT_TRUE(box->Visible());
    PointAt(box->Left() + 10, box->Top() + 10);
    box->TimerDetectMouseDown_Action(timer); // no button down
    EXPECT_TRUE(box->Visible());
    pointer.ButtonDown = true;
    PointAt(box->Left(), box->Top() + 10); // on the edge: the test is strict
    box->TimerDetectMouseDown_Action(timer);
    EXPECT_TRUE(box->Visible());
    PointAt(box->Left() + 19, box->Top() + 1);
    box->TimerDetectMouseDown_Action(timer);
    EXPECT_FALSE(box->Visible());
}

TEST_F(PicBoxDrag, HoverShowsTheArrowOverTheCloseMarkAndTheHandle)
{
    struct Case {
        int x, y;
        Qt::CursorShape shape;
    };
    const Case cases[] = {{88, 0, Qt::ArrowCursor},    {90, 99, Qt::ArrowCursor},    {100, 12, Qt::ArrowCursor},
                          {87, 5, Qt::OpenHandCursor}, {89, 95, Qt::OpenHandCursor}, {50, 50, Qt::OpenHandCursor}};
    for (const Case &c : cases) {
        box->Event_MouseMove(c.x, c.y);
        EXPECT_EQ(box->Widget()->cursor().shape(), c.shape) << c.x << "," << c.y;
    }
    box->noDropNoFrame = true; // the zones hold without a frame too
    box->Event_MouseMove(88, 0);
    EXPECT_EQ(box->Widget()->cursor().shape(), Qt::ArrowCursor);
}
