// Moving and resizing the text canvas from its 2 ms timer, with the global pointer scripted.
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"
#include "tests/overlays/OverlayFixture.h"

namespace {

class TextCanvasDrag : public OverlayFixture {
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        canvas = AddBox<TextCanvas>("CvsWatermark", 100, 200, 420, 147);
        // The editor whose text the canvas renders again after a drag, as on the main window.
        auto *editor = window->Add(std::make_shared<TextBox>(), "TextBox1");
        editor->SetBounds(173, 0, 420, 408);
        editor->OpenWithWindow();
        editor->TextArea1()->SetStyledText(fw::StyledText("Watermark"));
        canvas->Resized = [this](TextCanvas &) { ++resized; };
    }

    // A press at (x, y) inside the canvas, the pointer right there.
    void Press(int x, int y)
    {
        PointAt(canvas->Left() + x, canvas->Top() + y);
        ASSERT_TRUE(canvas->Event_MouseDown(x, y));
    }
    // The pointer moved by (dx, dy) from where it is, then one tick.
    void MoveBy(int dx, int dy)
    {
        pointer.Position += QPoint(dx, dy);
        canvas->MouseMoveTimer_Action(*canvas->MouseMoveTimer);
    }
    QRect Geometry() const { return {canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()}; }

    TextCanvas *canvas = nullptr;
    int resized = 0;
};

} // namespace

TEST_F(TextCanvasDrag, AMoveKeepsTheGrabbedPointUnderThePointer)
{
    Press(50, 20);
    EXPECT_EQ(canvas->MouseMoveTimer->RunMode(), fw::Timer::Mode::Multiple);
    MoveBy(30, -12);
    EXPECT_EQ(Geometry(), QRect(130, 188, 420, 147));
    MoveBy(0, 0); // the grabbed point is under the pointer again: nothing moves
    MoveBy(-200, 0);
    MoveBy(0, 100);
    EXPECT_EQ(Geometry(), QRect(-70, 288, 420, 147)); // not bounded by the window
    EXPECT_EQ(canvas->downX, 50);
    EXPECT_EQ(canvas->downY, 20);
    EXPECT_EQ(resized, 0);
    EXPECT_EQ(canvas->BackPic, nullptr); // a move never renders
}

TEST_F(TextCanvasDrag, AResizeFollowsTheHorizontalMovementOnlyAtTheTextAspect)
{
    struct Case {
        int pressX, pressY; // inside the 420 x 147 canvas
        int dx, dy;
        QSize size;
    };
    const Case cases[] = {
        {415, 140, 80, 50, {500, 175}},  // the handle
        {415, 140, 1, -100, {421, 147}}, // 421 x 0.35 = 147.35
        {415, 140, -240, 0, {180, 62}},  // 62.999... in double precision
        {50, 142, 280, 0, {700, 244}},   // the bottom strip away from the handle resizes too
        {415, 10, 40, 90, {460, 161}},   // the right strip
        {300, 140, -80, 90, {340, 118}}, // the pointer's vertical movement plays no part
        {415, 140, -2000, 0, {10, 3}},   // the minimum
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "press " << c.pressX << "," << c.pressY << " by " << c.dx << "," << c.dy);
        canvas->SetBounds(100, 200, 420, 147);
        resized = 0;
        Press(c.pressX, c.pressY);
        pointer.Shift = true; // Shift changes nothing
        MoveBy(c.dx, c.dy);
        pointer.Shift = false;
        EXPECT_EQ(Geometry(), QRect(QPoint(100, 200), c.size));
        EXPECT_EQ(resized, 1);
        ASSERT_NE(canvas->BackPic, nullptr); // rendered again at the new width
        EXPECT_EQ(canvas->BackPic->Width(), c.size.width());
        canvas->Event_MouseUp(0, 0);
    }
}

TEST_F(TextCanvasDrag, OnceThePointerPassedTheLeftEdgeTheWidthStaysUntilRelease)
{
    Press(415, 140);
    MoveBy(-600, 0);
    EXPECT_EQ(Geometry().size(), QSize(10, 3));
    EXPECT_LT(canvas->downX, 0);
    MoveBy(300, 0); // back to the right: downX is below -1, so the width no longer follows
    EXPECT_EQ(Geometry().size(), QSize(10, 3));
    EXPECT_EQ(resized, 1);
}

TEST_F(TextCanvasDrag, ATickDecidesTheZoneFromWhereThePointerIsNow)
{
    Press(400, 20); // a move
    MoveBy(0, 130); // the grabbed point now lies in the bottom strip: this tick resizes
    EXPECT_EQ(Geometry(), QRect(100, 200, 420, 147)); // no horizontal change, height rule only
    MoveBy(40, 0);
    EXPECT_EQ(Geometry(), QRect(100, 200, 460, 161));
}

TEST_F(TextCanvasDrag, ReleaseLogsStopsTheTimerAndRendersOnce)
{
    Press(50, 20);
    fw::System::TakeLogCapture();
    canvas->Event_MouseUp(50, 20);
    EXPECT_EQ(fw::System::TakeLogCapture(), QStringList{"TextCanvas.MouseUp"});
    EXPECT_EQ(canvas->MouseMoveTimer->RunMode(), fw::Timer::Mode::Off);
    EXPECT_EQ(canvas->downX, -1);
    EXPECT_EQ(canvas->downY, -1);
    EXPECT_EQ(Geometry(), QRect(100, 200, 420, 147)); // press and release without moving
    ASSERT_NE(canvas->BackPic, nullptr);
    EXPECT_FALSE(InkBounds(canvas->BackPic->Image()).isEmpty());

    // A tick after the release (a late one) moves nothing.
    MoveBy(25, 25);
    EXPECT_EQ(Geometry(), QRect(100, 200, 420, 147));
}

TEST_F(TextCanvasDrag, TheTimerRunsOnlyDuringADrag)
{
    EXPECT_EQ(canvas->MouseMoveTimer->Period(), 2);
    EXPECT_EQ(canvas->MouseMoveTimer->RunMode(), fw::Timer::Mode::Off);
}

TEST_F(TextCanvasDrag, HoverShowsTheArrowOverTheHandleOnly)
{
    struct Case {
        int x, y;
        Qt::CursorShape shape;
    };
    const Case cases[] = {{410, 137, Qt::ArrowCursor},
                          {419, 146, Qt::ArrowCursor},
                          {409, 140, Qt::OpenHandCursor},
                          {50, 142, Qt::OpenHandCursor},
                          {415, 20, Qt::OpenHandCursor}};
    for (const Case &c : cases) {
        canvas->Event_MouseMove(c.x, c.y);
        EXPECT_EQ(canvas->Widget()->cursor().shape(), c.shape) << c.x << "," << c.y;
    }
}
