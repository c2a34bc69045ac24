// Push buttons: the default button's height table with its borders, the styles that scale their
// height, the ones that keep it, and the keep-ratio variant that leaves Top alone.
#include "tests/scalewise/HostWindow.h"

#include "framework/controls/PushButton.h"

#include <gtest/gtest.h>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class PushButtonRescale : public HostWindowTest {
protected:
    void SetUp() override
    {
        using K = fw::ControlKind;
        // clang-format off
        w = HostWindow::Make({934, 602}, {
            {.name = "PbOK", .kind = K::PushButton, .left = 791, .top = 554, .width = 123, .height = 20, .caption = "OK", .isDefault = true},
            {.name = "Plain", .kind = K::PushButton, .left = 20, .top = 500, .width = 100, .height = 20, .caption = "Plain"},
            {.name = "Gradient", .kind = K::PushButton, .left = 200, .top = 500, .width = 100, .height = 20, .caption = "1", .buttonStyle = 1},
            {.name = "Textured", .kind = K::PushButton, .left = 320, .top = 500, .width = 100, .height = 20, .caption = "4", .buttonStyle = 4},
            {.name = "Bevel", .kind = K::PushButton, .left = 440, .top = 500, .width = 100, .height = 20, .caption = "6", .buttonStyle = 6},
            {.name = "Rounded", .kind = K::PushButton, .left = 560, .top = 500, .width = 100, .height = 20, .caption = "2", .buttonStyle = 2},
        });
        // clang-format on
    }
    Box At(const char *name) const { return BoxOf(w->Get<fw::PushButton>(name)); }
    std::shared_ptr<HostWindow> w;
};

TEST_F(PushButtonRescale, TheDefaultButtonsHeightComesFromTheTableAcrossItsBorder)
{
    struct Case {
        int width, height;
        Box ok;
        float textSize;
    };
    const Case cases[] = {
        {934, 873, {791, 799, 147, 40}, 14.1171875f}, // proportional height 29: 40 high, 4 up
        {934, 903, {791, 831, 147, 39}, 14.3515625f}, // 30: 39 high (one less), no shift
        {1000, 700, {846, 640, 158, 34}, 13.28125f},  // 23: 34
        {1234, 602, {1045, 550, 195, 29}, 14.34375f}, // 20: 29
        {934, 602, {791, 550, 147, 29}, 12.0f},       // at the design size too
    };
    for (const Case &c : cases) {
        w->ResizeTo(c.width, c.height);
        w->Layout1().SizAll(w.get(), false, false);
        EXPECT_EQ(At("PbOK"), c.ok) << c.width << " x " << c.height;
        EXPECT_EQ(w->Get<fw::PushButton>("PbOK").TextSize(), c.textSize) << c.width << " x " << c.height;
    }
}

TEST_F(PushButtonRescale, StylesWithoutAFixedHeightScaleItTheOthersKeepIt)
{
    w->ResizeTo(1000, 903);
    EXPECT_EQ(At("Plain"), (Box{21, 750, 107, 20}));
    EXPECT_EQ(At("Rounded"), (Box{599, 750, 107, 20}));
    EXPECT_EQ(At("Gradient"), (Box{214, 750, 107, 30}));
    EXPECT_EQ(At("Textured"), (Box{342, 750, 107, 30}));
    EXPECT_EQ(At("Bevel"), (Box{471, 750, 107, 30}));
}

TEST_F(PushButtonRescale, WithTheKeepRatioFlagNoTableNoWiderWidthAndTopStays)
{
    w->Layout1().KeepRatios = QStringLiteral("PbOK\nPlain\n");
    w->ResizeTo(934, 873); // ratio 873 / 602
    EXPECT_EQ(At("PbOK"), (Box{791, 554, 178, 29}));
    EXPECT_EQ(At("Plain"), (Box{20, 500, 145, 29}));
}

TEST_F(PushButtonRescale, RepeatedPassesAndNoContentResize)
{
    w->Layout1().NoContentResizes = QStringLiteral("PbOK");
    w->ResizeTo(1234, 602);
    for (int i = 0; i < 3; ++i)
        w->Layout1().SizAll(w.get(), false, false);
    EXPECT_EQ(At("PbOK"), (Box{1045, 550, 195, 29})); // the upward shift never piles up
    EXPECT_EQ(w->Get<fw::PushButton>("PbOK").TextSize(), 0.0f);
}

} // namespace
