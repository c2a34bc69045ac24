// The manual's window design rescaled to the sizes the help window meets: every control's place,
// size and text size as the pass's arithmetic gives them to the pixel.
#include "tests/scalewise/HostWindow.h"

#include "framework/controls/BevelButton.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/web/HTMLViewer.h"

#include <gtest/gtest.h>
#include <span>

namespace {

struct HelpCase {
    int width, height;
    Box ok;
    float okTextSize;
    Box viewer, banner;
    float bannerTextSize;
    Box contact, webSite, sendToBrowser, saveExifTool;
    float bevelTextSize;
    Box layoutControl;
};

// clang-format off
const HelpCase HelpCases[] = {
    // At the design size the OK button is the default button's height and a fifth wider, 4 up.
    {934, 602,  {791, 550, 147, 29}, 12.0f,      {0, 100, 934, 426},  {0, -54, 934, 338},  100.0f,
                {162, 554, 191, 22}, {20, 554, 123, 22}, {582, 554, 191, 22}, {372, 554, 191, 22}, 12.0f, {-32, 28, 20, 20}},
    // The narrowest the help window gets: the text shrinks below the default 12.
    {632, 602,  {535, 550, 99, 29},  9.640625f,  {0, 100, 632, 426},  {0, -54, 632, 338},  80.33853912353516f,
                {109, 554, 129, 22}, {13, 554, 83, 22},  {393, 554, 129, 22}, {251, 554, 129, 22}, 9.640625f, {-21, 28, 13, 20}},
    {900, 700,  {762, 640, 142, 34}, 12.5f,      {0, 116, 900, 495},  {0, -62, 900, 393},  104.16666412353516f,
                {156, 644, 184, 25}, {19, 644, 118, 25}, {560, 644, 184, 25}, {358, 644, 184, 25}, 12.5f, {-30, 32, 19, 23}},
    {1000, 604, {846, 551, 158, 29}, 12.53125f,  {0, 100, 1000, 427}, {0, -54, 1000, 339}, 104.42708587646484f,
                {173, 555, 204, 22}, {21, 555, 131, 22}, {623, 555, 204, 22}, {398, 555, 204, 22}, 12.53125f, {-34, 28, 21, 20}},
    {1234, 602, {1045, 550, 195, 29}, 14.34375f, {0, 100, 1234, 426}, {0, -54, 1234, 338}, 119.53125f,
                {214, 554, 252, 22}, {26, 554, 162, 22}, {768, 554, 252, 22}, {491, 554, 252, 22}, 14.34375f, {-42, 28, 26, 20}},
    // Both sides at 1.5: the OK button's proportional height reaches 30, so it is 39 high and
    // no longer moved up.
    {1401, 903, {1186, 831, 221, 39}, 18.0f,     {0, 150, 1401, 639}, {0, -81, 1401, 507}, 150.0f,
                {243, 831, 286, 33}, {29, 831, 184, 33}, {873, 831, 286, 33}, {558, 831, 286, 33}, 18.0f, {-48, 42, 29, 30}},
};
// clang-format on

void ExpectHelpWindowAt(const HostWindow &w, const HelpCase &c)
{
    SCOPED_TRACE(testing::Message() << "window " << c.width << " x " << c.height);
    const auto &ok = w.Get<fw::PushButton>("PbOK");
    EXPECT_EQ(BoxOf(ok), c.ok);
    EXPECT_EQ(ok.TextSize(), c.okTextSize);
    EXPECT_EQ(BoxOf(w.Get<fw::HTMLViewer>("Webviewer")), c.viewer);
    EXPECT_EQ(BoxOf(w.Get<fw::Label>("LblBanner")), c.banner);
    EXPECT_EQ(w.Get<fw::Label>("LblBanner").TextSize(), c.bannerTextSize);
    const std::pair<const char *, Box> bevels[] = {{"BvlContact", c.contact},
                                                   {"BvlWebSite", c.webSite},
                                                   {"BvlSendToBrowser", c.sendToBrowser},
                                                   {"BvlSaveExifTool", c.saveExifTool}};
    for (const auto &[name, box] : bevels) {
        EXPECT_EQ(BoxOf(w.Get<fw::BevelButton>(name)), box) << name;
        EXPECT_EQ(w.Get<fw::BevelButton>(name).TextSize(), c.bevelTextSize) << name;
    }
    EXPECT_EQ(BoxOf(w.Layout1()), c.layoutControl);
}

class HelpWindowRescale : public HostWindowTest {
protected:
};

TEST_F(HelpWindowRescale, OpenedAtEachSizeTheControlsStandWhereTheRulesPutThem)
{
    for (const HelpCase &c : HelpCases) {
        auto w = MakeHelpWindow();
        w->ResizeTo(c.width, c.height);
        // At the design size there was no resize: a pass of its own shows what one gives there.
        w->Layout1().SizAll(w.get(), false, false);
        ExpectHelpWindowAt(*w, c);
        w->Close();
    }
}

TEST_F(HelpWindowRescale, ASeriesOfResizesEndsWhereOneResizeWouldAndBackToTheDesignSize)
{
    auto w = MakeHelpWindow();
    for (const HelpCase &c : std::span(HelpCases).subspan(1)) {
        w->ResizeTo(c.width, c.height);
        ExpectHelpWindowAt(*w, c);
    }
    w->ResizeTo(934, 602);
    ExpectHelpWindowAt(*w, HelpCases[0]);
}

TEST_F(HelpWindowRescale, APassAtTheSameSizeAgainChangesNothing)
{
    auto w = MakeHelpWindow();
    w->ResizeTo(1000, 604);
    std::vector<std::pair<Box, float>> before;
    for (int i = 0; i < w->ControlCount(); ++i) {
        auto *control = dynamic_cast<fw::RectControl *>(w->ControlAt(i));
        before.emplace_back(BoxOf(*control), control->TextSize());
    }
    w->Layout1().SizAll(w.get(), false, false);
    w->Layout1().SizAll(w.get(), false, false);
    for (int i = 0; i < w->ControlCount(); ++i) {
        auto *control = dynamic_cast<fw::RectControl *>(w->ControlAt(i));
        EXPECT_EQ(std::pair(BoxOf(*control), control->TextSize()), before[size_t(i)]) << control->Name().toStdString();
    }
}

} // namespace
