// Styled text areas: the whole size from the recorded one, or run by run from the change since
// the last pass, with the selection and the visibility kept.
#include "tests/scalewise/HostWindow.h"

#include "framework/controls/TextArea.h"

#include <gtest/gtest.h>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

std::vector<float> RunSizes(const fw::TextArea &area)
{
    const fw::StyledText text = area.StyledText();
    std::vector<float> sizes;
    for (int r = 0; r < text.StyleRunCount(); ++r)
        sizes.push_back(text.StyleRunStyle(r).Size);
    return sizes;
}

class StyledTextRescale : public HostWindowTest {
protected:
    void SetUp() override
    {
        using K = fw::ControlKind;
        // clang-format off
        w = HostWindow::Make({500, 500}, {
            {.name = "Runs", .kind = K::TextArea, .left = 10, .top = 10, .width = 200, .height = 80, .styled = true},
            {.name = "HiddenRuns", .kind = K::TextArea, .left = 10, .top = 100, .width = 200, .height = 80, .visible = false, .styled = true},
            {.name = "OneRun", .kind = K::TextArea, .left = 220, .top = 10, .width = 200, .height = 80, .caption = "one run", .styled = true},
            {.name = "Ten", .kind = K::TextArea, .left = 220, .top = 100, .width = 200, .height = 80, .caption = "ten", .textSize = 10, .styled = true},
            {.name = "Plain", .kind = K::TextArea, .left = 220, .top = 190, .width = 200, .height = 80, .caption = "plain", .textSize = 10, .styled = false},
            {.name = "Long", .kind = K::TextArea, .left = 10, .top = 190, .width = 200, .height = 80, .caption = QString(15001, 'x'), .styled = true},
            {.name = "AtMost", .kind = K::TextArea, .left = 10, .top = 280, .width = 200, .height = 80, .caption = QString(15000, 'x'), .styled = true},
        }, false);
        // clang-format on
        fw::StyledText runs;
        fw::TextStyle small, large;
        small.Size = 12;
        large.Size = 20;
        runs.Append(QStringLiteral("small "), small);
        runs.Append(QStringLiteral("large"), large);
        for (const char *name : {"Runs", "HiddenRuns"})
            w->Get<fw::TextArea>(name).SetStyledText(runs);
        w->Get<fw::TextArea>("Runs").SetSelection(3, 4);
        w->Layout1().Init(w.get(), 500, 500);
        w->passOnResize = false;
    }
    void PassAt(int width, int height)
    {
        w->ResizeTo(width, height);
        w->Layout1().SizAll(w.get(), false, false);
    }
    fw::TextArea &Area(const char *name) const { return w->Get<fw::TextArea>(name); }
    std::shared_ptr<HostWindow> w;
};

TEST_F(StyledTextRescale, RunsScaleByTheChangeSinceTheLastPassRoundedToWholeSizes)
{
    PassAt(550, 550); // the first pass: the previous size is the present one, runs only rounded
    EXPECT_EQ(RunSizes(Area("Runs")), (std::vector<float>{12, 20}));
    PassAt(600, 500); // the same sum: nothing changes
    EXPECT_EQ(RunSizes(Area("Runs")), (std::vector<float>{12, 20}));
    PassAt(600, 600); // 1100 to 1200
    EXPECT_EQ(RunSizes(Area("Runs")), (std::vector<float>{13, 22}));
    PassAt(550, 550); // back: 11.9 and 20.17
    EXPECT_EQ(RunSizes(Area("Runs")), (std::vector<float>{12, 20}));
    // The selection and the visibility are as they were.
    EXPECT_EQ(Area("Runs").SelStart(), 3);
    EXPECT_EQ(Area("Runs").SelLength(), 4);
    EXPECT_TRUE(Area("Runs").Visible());
    EXPECT_FALSE(Area("HiddenRuns").Visible());
    EXPECT_EQ(RunSizes(Area("HiddenRuns")), (std::vector<float>{12, 20}));
}

TEST_F(StyledTextRescale, OneRunTakesTheWholeSizeFromTheRecordedOne)
{
    PassAt(750, 750);                            // sum 1500 over 1000
    EXPECT_EQ(Area("OneRun").TextSize(), 18.0f); // 12 for the recorded default size
    EXPECT_EQ(Area("Ten").TextSize(), 15.0f);
    PassAt(560, 560);
    EXPECT_EQ(Area("Ten").TextSize(), 11.2f);     // not rounded to a whole size
    EXPECT_EQ(Area("AtMost").TextSize(), 13.44f); // 15000 characters are rescaled
    EXPECT_EQ(Area("Long").TextSize(), 0.0f);     // 15001 are not
    EXPECT_EQ(Area("Plain").TextSize(), 10.0f);   // nor is plain text
    EXPECT_EQ(BoxOf(Area("Plain")), (Box{246, 212, 224, 89}));
}

TEST_F(StyledTextRescale, NoContentResizeLeavesTextAndSelectionAlone)
{
    w->Layout1().NoContentResizes = QStringLiteral("Runs\nTen\n");
    PassAt(550, 550);
    PassAt(600, 600);
    EXPECT_EQ(RunSizes(Area("Runs")), (std::vector<float>{12, 20}));
    EXPECT_EQ(Area("Ten").TextSize(), 10.0f);
    EXPECT_EQ(Area("Runs").SelStart(), 3);
}

} // namespace
