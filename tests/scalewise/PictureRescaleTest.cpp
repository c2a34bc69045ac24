// Pictures of image wells, bevel buttons, canvases and the window: drawn anew from the recorded
// picture at the scale ratio, skipped where no picture can be made.
#include "tests/scalewise/HostWindow.h"

#include "scalewise/PictureRescale.h"

#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"

#include <QPainter>
#include <gtest/gtest.h>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

fw::PictureRef Filled(int width, int height, QColor color = Qt::blue)
{
    auto picture = std::make_shared<fw::Picture>(width, height);
    picture->Image().fill(color);
    return picture;
}

fw::PictureRef well, icon, backdrop, wide;

QSize SizeOf(const fw::PictureRef &picture) { return picture ? QSize(picture->Width(), picture->Height()) : QSize(); }

class PictureRescale : public HostWindowTest {
protected:
    void SetUp() override
    {
        well = Filled(100, 50);
        icon = Filled(32, 32);
        backdrop = Filled(200, 100);
        wide = Filled(20000, 10);
        using K = fw::ControlKind;
        // clang-format off
        w = HostWindow::Make({934, 602}, {
            {.name = "Well", .kind = K::ImageWell, .left = 10, .top = 10, .width = 120, .height = 60, .picture = [] { return well; }},
            {.name = "Bevel", .kind = K::BevelButton, .left = 140, .top = 10, .width = 100, .height = 40, .caption = "B", .picture = [] { return icon; }},
            {.name = "Canvas", .kind = K::Canvas, .left = 250, .top = 10, .width = 200, .height = 100, .backdrop = [] { return backdrop; }},
            {.name = "Empty", .kind = K::ImageWell, .left = 460, .top = 10, .width = 60, .height = 60},
            {.name = "Wide", .kind = K::Canvas, .left = 530, .top = 10, .width = 300, .height = 10, .backdrop = [] { return wide; }},
        });
        // clang-format on
    }
    void TearDown() override
    {
        HostWindowTest::TearDown();
        well = icon = backdrop = wide = nullptr;
    }
    fw::PictureRef WellImage() const { return w->Get<fw::ImageWell>("Well").Image(); }
    fw::PictureRef BevelIcon() const { return w->Get<fw::BevelButton>("Bevel").Icon(); }
    fw::PictureRef CanvasBackdrop() const { return w->Get<fw::Canvas>("Canvas").Backdrop(); }
    std::shared_ptr<HostWindow> w;
};

TEST_F(PictureRescale, PicturesScaleByTheRatioAndKeepTheirProportions)
{
    w->ResizeTo(700, 700); // ratio 700 / 602, the well stretches unevenly
    EXPECT_EQ(SizeOf(WellImage()), QSize(116, 58));
    EXPECT_EQ(SizeOf(BevelIcon()), QSize(37, 37));
    EXPECT_EQ(SizeOf(CanvasBackdrop()), QSize(232, 116));
    w->ResizeTo(1200, 800); // ratio 800 / 602
    EXPECT_EQ(SizeOf(BevelIcon()), QSize(42, 42));
    EXPECT_EQ(w->Get<fw::BevelButton>("Bevel").TextSize(), 15.625f);
    // Back at the design size: fresh 1:1 copies, the recorded pictures untouched.
    w->ResizeTo(934, 602);
    EXPECT_EQ(SizeOf(WellImage()), QSize(100, 50));
    EXPECT_NE(WellImage(), well);
    EXPECT_EQ(SizeOf(well), QSize(100, 50));
    EXPECT_EQ(w->Layout1().OrgDimensions()->Picture(QStringLiteral("Well-2147483648backdrop")), well);
}

TEST_F(PictureRescale, ScaledPicturesAreSmoothed)
{
    auto two = std::make_shared<fw::Picture>(2, 1);
    two->Image().setPixelColor(0, 0, Qt::black);
    two->Image().setPixelColor(1, 0, Qt::white);
    const fw::PictureRef scaled = rescale::ScaledPicture(*two, 8, 4);
    ASSERT_TRUE(scaled);
    const QColor middle = scaled->Image().pixelColor(3, 1);
    EXPECT_GT(middle.red(), 0);
    EXPECT_LT(middle.red(), 255);
}

TEST_F(PictureRescale, GuardsLeaveThePictureAsItIs)
{
    // No picture at Init: one put in later stays; no content resize: geometry only.
    const fw::PictureRef later = Filled(10, 10);
    w->Get<fw::ImageWell>("Empty").SetImage(later);
    w->Layout1().NoContentResizes = QStringLiteral("Bevel");
    w->ResizeTo(1200, 800);
    EXPECT_EQ(w->Get<fw::ImageWell>("Empty").Image(), later);
    EXPECT_EQ(BevelIcon(), icon);
    EXPECT_EQ(w->Get<fw::BevelButton>("Bevel").TextSize(), 0.0f);
    EXPECT_EQ(BoxOf(w->Get<fw::BevelButton>("Bevel")), (Box{179, 13, 128, 53}));

    // The layout control's own window 150 wide or less: the pictures stay; at 151 they are made.
    w->ResizeTo(150, 602);
    const fw::PictureRef shown = WellImage();
    w->Layout1().SizAll(w.get(), false, false);
    EXPECT_EQ(WellImage(), shown);
    EXPECT_EQ(w->Get<fw::ImageWell>("Well").Width(), 19); // the geometry still follows
    w->ResizeTo(151, 602);
    EXPECT_EQ(SizeOf(WellImage()), QSize(25, 12));
}

TEST_F(PictureRescale, APictureBeyondThePictureLimitsIsSkippedAndThePassGoesOn)
{
    w->ResizeTo(1868, 1204); // ratio 2: the wide backdrop would be 40000 wide
    const fw::PictureRef shown = w->Get<fw::Canvas>("Wide").Backdrop();
    w->Layout1().SizAll(w.get(), false, false);
    EXPECT_EQ(w->Get<fw::Canvas>("Wide").Backdrop(), shown);
    EXPECT_EQ(SizeOf(shown), QSize(20000, 10));
    EXPECT_EQ(w->Get<fw::Canvas>("Wide").Width(), 600);
    EXPECT_EQ(SizeOf(CanvasBackdrop()), QSize(400, 200));
    // Below one pixel: skipped too.
    w->ResizeTo(20, 20);
    EXPECT_EQ(SizeOf(w->Get<fw::Canvas>("Wide").Backdrop()), QSize(20000, 10));
    EXPECT_EQ(rescale::ScaledPicture(*well, 0, 5), nullptr);
    EXPECT_EQ(rescale::ScaledPicture(*well, 32768, 5), nullptr);
    EXPECT_EQ(rescale::ScaledPicture(*well, 30000, 30000), nullptr); // more memory than a pass takes
}

class WindowBackdropRescale : public HostWindowTest {
protected:
    // A window without controls but the layout control, with a recorded backdrop.
    std::shared_ptr<HostWindow> Make(QSize design, QSize backdrop, bool stretch)
    {
        auto w = HostWindow::Make(design, {}, false);
        w->SetBackdrop(Filled(backdrop.width(), backdrop.height()));
        w->Layout1().StretchWindowBackdrop = stretch;
        w->Layout1().Init(w.get(), design.width(), design.height());
        return w;
    }
};

TEST_F(WindowBackdropRescale, ScaledByItsOwnRatioOrStretchedToTheWindow)
{
    auto scaled = Make({100, 100}, {100, 100}, false);
    scaled->ResizeTo(200, 51);
    EXPECT_EQ(SizeOf(scaled->Backdrop()), QSize(51, 51)); // the double ratio, not the Single's 50

    auto stretched = Make({400, 300}, {100, 100}, true);
    stretched->ResizeTo(800, 600);
    EXPECT_EQ(SizeOf(stretched->Backdrop()), QSize(800, 600));
    const fw::PictureRef shown = stretched->Backdrop();
    stretched->ResizeTo(1, 600); // one pixel wide: not replaced
    EXPECT_EQ(stretched->Backdrop(), shown);

    auto small = Make({400, 400}, {10, 10}, false);
    const fw::PictureRef recorded = small->Backdrop();
    small->ResizeTo(30, 30); // ratio below 0.1: no picture, the pass completes
    EXPECT_EQ(small->Backdrop(), recorded);
    EXPECT_EQ(BoxOf(small->Layout1()), (Box{-2, 2, 1, 1}));
}

} // namespace
