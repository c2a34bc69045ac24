// The logo with its transparencies applied, and the cache behind the window's logo property.
#include "framework/pictures/RGBSurface.h"
#include "mainwindow/LogoRendering.h"
#include "tests/mainwindow/MainWindowFixture.h"

namespace {

using Logo = MainWindowFixture;

// Four pixels: opaque red, opaque white, half-transparent blue, fully transparent.
fw::PictureRef FourPixelLogo()
{
    auto logo = std::make_shared<fw::Picture>(4, 1);
    fw::RGBSurface surface(*logo);
    surface.SetPixel(0, 0, QColor(255, 0, 0, 255));
    surface.SetPixel(1, 0, QColor(255, 255, 255, 255));
    surface.SetPixel(2, 0, QColor(0, 0, 255, 128));
    surface.SetPixel(3, 0, QColor(0, 0, 0, 0));
    return logo;
}

// Reads the first four pixels of row 0, so the picture must be at least 4 wide.
std::array<int, 4> Alphas(fw::Picture &picture)
{
    fw::RGBSurface surface(picture);
    return {surface.Pixel(0, 0).alpha(), surface.Pixel(1, 0).alpha(), surface.Pixel(2, 0).alpha(),
            surface.Pixel(3, 0).alpha()};
}

} // namespace

TEST(LogoRendering, OnlyFullyOpaquePixelsTakeTheLogoTransparency)
{
    struct Case {
        int64_t white, transparency;
        std::array<int, 4> alphas; // red, white, half blue, transparent
    };
    // For an opaque pixel the expected alpha is 255 minus the transparency, held between 0 and
    // 255: 100 gives 155, 1000 gives 0 and -20 leaves 255. White mode 1 takes the white pixel to 0
    // at transparency 0 and 100 alike. The half blue pixel stays at 128 even at 1000, because it
    // was not opaque to begin with.
    const Case cases[] = {
        {0, 0, {255, 255, 128, 0}},   {1, 0, {255, 0, 128, 0}}, {0, 100, {155, 155, 128, 0}},
        {1, 100, {155, 0, 128, 0}},   {0, 255, {0, 0, 128, 0}}, {0, 1000, {0, 0, 128, 0}}, // clamped
        {0, -20, {255, 255, 128, 0}},
    };
    const fw::PictureRef logo = FourPixelLogo();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "white " << c.white << ", transparency " << c.transparency);
        fw::PictureRef rendered = LogoRendering::Render(*logo, c.white, c.transparency);
        ASSERT_EQ(rendered->Width(), 4);
        EXPECT_EQ(Alphas(*rendered), c.alphas);
        fw::RGBSurface surface(*rendered);
        // rgb() carries the alpha in its top byte, which differs from case to case, so the mask
        // leaves just red, green and blue to compare.
        EXPECT_EQ(surface.Pixel(0, 0).rgb() & 0xFFFFFF, 0xFF0000u); // colours stay
        EXPECT_EQ(surface.Pixel(2, 0).blue(), 255);
    }
    EXPECT_EQ(Alphas(*logo), (std::array<int, 4>{255, 255, 128, 0})); // the logo itself is untouched
}

TEST(LogoRendering, ALogoWithoutAlphaIsOpaqueEverywhere)
{
    auto logo = std::make_shared<fw::Picture>(2, 2, 32); // white, no alpha channel
    logo->Graphics().DrawingColor = QColor(10, 20, 30);
    // Fills the left column and leaves the right one white, so (0, 0) ends at 255 - 55 = 200 while
    // (1, 1) is taken to 0 by the white mode.
    logo->Graphics().FillRect(0, 0, 1, 2);
    fw::PictureRef rendered = LogoRendering::Render(*logo, 1, 55);
    fw::RGBSurface surface(*rendered);
    EXPECT_EQ(surface.Pixel(0, 0).alpha(), 200);
    EXPECT_EQ(surface.Pixel(0, 0).red(), 10);
    EXPECT_EQ(surface.Pixel(1, 1).alpha(), 0); // white, white-transparent mode
}

TEST_F(Logo, ThePropertyRendersOncePerChangeOfLogoOrLogoSlider)
{
    auto w = Open();
    EXPECT_EQ(w->CvsPicBoxOrgPic(), nullptr); // no logo: nothing built
    EXPECT_EQ(w->CvsPicBoxOrgPicCached, nullptr);

    w->SetCvsPicBoxOrgPic(FourPixelLogo());
    // Holding this reference keeps the old picture alive, so a picture built later cannot land on
    // its address and the pointer comparison below stays meaningful.
    const fw::PictureRef first = w->CvsPicBoxOrgPic();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w->CvsPicBoxOrgPic(), first); // kept
    EXPECT_EQ(Alphas(*first), (std::array<int, 4>{255, 255, 128, 0}));

    // Moving the slider just drops the kept picture; the next read of the property builds the new
    // one.
    w->SliderTransparency()->SetValue(100);
    EXPECT_EQ(w->CvsPicBoxOrgPicCached, nullptr);
    const fw::PictureRef second = w->CvsPicBoxOrgPic();
    EXPECT_NE(second, first);
    EXPECT_EQ(Alphas(*second), (std::array<int, 4>{155, 155, 128, 0}));

    // The logo box switches the white mode and clears the cache itself.
    w->LogoWhiteTransparent = 1;
    // Without this the property would hand back the kept picture, whose white pixel still has
    // alpha 155 instead of 0.
    w->CvsPicBoxOrgPicCached = nullptr;
    EXPECT_EQ(Alphas(*w->CvsPicBoxOrgPic()), (std::array<int, 4>{155, 0, 128, 0}));

    w->SetCvsPicBoxOrgPic(nullptr);
    EXPECT_EQ(w->CvsPicBoxOrgPic(), nullptr);
}
