// Segmented controls: each segment's width from its recorded width, by the window's width or by
// the ratio, then the control fitted to its segments.
#include "tests/scalewise/HostWindow.h"

#include "framework/controls/SegmentedControl.h"

#include <gtest/gtest.h>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class SegmentedRescale : public HostWindowTest {
protected:
    void SetUp() override
    {
        using K = fw::ControlKind;
        // clang-format off
        w = HostWindow::Make({600, 400}, {
            {.name = "Segments", .kind = K::SegmentedControl, .left = 60, .top = 40, .width = 140, .height = 24, .caption = "A\nB", .segmentWidths = {80, 60}},
            {.name = "NoSegments", .kind = K::SegmentedControl, .left = 60, .top = 80, .width = 140, .height = 24},
        });
        // clang-format on
    }
    std::vector<int64_t> Widths() const
    {
        std::vector<int64_t> widths;
        for (const auto &item : w->Get<fw::SegmentedControl>("Segments").Items())
            widths.push_back(item.Width);
        return widths;
    }
    std::shared_ptr<HostWindow> w;
};

TEST_F(SegmentedRescale, SegmentsFollowTheWindowsWidthAndTheControlFitsThem)
{
    w->ResizeTo(900, 400);
    EXPECT_EQ(Widths(), (std::vector<int64_t>{120, 90}));
    EXPECT_EQ(BoxOf(w->Get<fw::SegmentedControl>("Segments")), (Box{90, 40, 210, 24}));
    w->ResizeTo(1000, 400);
    EXPECT_EQ(Widths(), (std::vector<int64_t>{133, 100})); // 133.33 truncated
    // The height alone leaves them as they are, and content flags do not stop them.
    w->Layout1().NoContentResizes = QStringLiteral("Segments");
    w->ResizeTo(1000, 800);
    EXPECT_EQ(Widths(), (std::vector<int64_t>{133, 100}));
    EXPECT_EQ(w->Get<fw::SegmentedControl>("Segments").Top(), 80);
}

TEST_F(SegmentedRescale, UnderTheKeepRatioFlagSegmentsScaleByTheRatio)
{
    w->Layout1().KeepRatios = QStringLiteral("Segments");
    w->ResizeTo(900, 500); // ratio 1.25
    EXPECT_EQ(Widths(), (std::vector<int64_t>{100, 75}));
    EXPECT_EQ(w->Get<fw::SegmentedControl>("NoSegments").Items().size(), 0u);
}

TEST_F(SegmentedRescale, ASegmentAddedAfterInitEndsThePassWithAnOutOfBoundsFailure)
{
    w->passOnResize = false;
    w->Get<fw::SegmentedControl>("Segments").AddItem(QStringLiteral("C"), 50);
    w->ResizeTo(900, 400);
    EXPECT_THROW(w->Layout1().SizAll(w.get(), false, false), fw::OutOfBoundsException);
    EXPECT_EQ(Widths(), (std::vector<int64_t>{120, 90, 50})); // the recorded ones are set
}

} // namespace
