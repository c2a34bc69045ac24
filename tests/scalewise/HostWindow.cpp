/*
 * Builds the tests' host windows and drives rescale passes on them. Make leaves the design in
 * static members, which Layout, CreateControls and Event_Open read back, so one window's design
 * stands until the next Make replaces it. After that, resize events lead to SizAll, unless a test
 * has turned that off to run the passes itself.
 */
#include "tests/scalewise/HostWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <ostream>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

std::shared_ptr<HostWindow> HostWindow::Make(QSize designSize, std::vector<fw::DesignRow> rows, bool init)
{
    nextSize = designSize;
    nextRows = std::move(rows);
    initOnOpen = init;
    return fw::Window::Create<HostWindow>();
}

Scalewise &HostWindow::Layout1() const { return Get<Scalewise>(QStringLiteral("Scalewise1")); }

void HostWindow::ResizeTo(int width, int height)
{
    SetWidth(width);
    SetHeight(height);
}

void HostWindow::Layout()
{
    SetTitle(QStringLiteral("Host"));
    SetResizable(true);
    // Lets tests shrink the window down to a single pixel, as the backdrop tests do with a width
    // of 1.
    SetMinimumSize(1, 1);
    SetWidth(nextSize.width());
    SetHeight(nextSize.height());
    Visible = false;
}

void HostWindow::CreateControls()
{
    // A copy, so that the layout control's row isn't added to the shared nextRows.
    std::vector<fw::DesignRow> rows = nextRows;
    rows.push_back({.name = "Scalewise1",
                    .kind = fw::ControlKind::Custom,
                    .left = -32,
                    .top = 28,
                    .width = 20,
                    .height = 20,
                    .make = [] { return std::make_shared<Scalewise>(); }});
    fw::BuildDesign(*this, rows);
}

void HostWindow::Event_Open()
{
    if (initOnOpen)
        Layout1().Init(this, nextSize.width(), nextSize.height());
}

void HostWindow::Event_Resizing() { Event_Resized(); }

void HostWindow::Event_Resized()
{
    // Returns before counting, so passes stays unchanged while a test calls SizAll directly.
    if (!passOnResize)
        return;
    ++passes;
    Layout1().SizAll(this, false, false);
}

Box BoxOf(const fw::RectControl &control) { return {control.Left(), control.Top(), control.Width(), control.Height()}; }

// GoogleTest finds this by argument-dependent lookup and uses it to print boxes in failed
// comparisons.
void PrintTo(const Box &box, std::ostream *os)
{
    *os << "L" << box.left << " T" << box.top << " W" << box.width << " H" << box.height;
}

// The rows hold the values before any pass: PbOK starts 123 x 20 at top 554, and a pass at the
// design size makes it 147 x 29 at top 550.
std::shared_ptr<HostWindow> MakeHelpWindow()
{
    using K = fw::ControlKind;
    // clang-format off
    return HostWindow::Make({934, 602}, {
        {.name = "PbOK", .kind = K::PushButton, .left = 791, .top = 554, .width = 123, .height = 20, .caption = "OK", .isDefault = true},
        {.name = "Webviewer", .kind = K::HTMLViewer, .left = 0, .top = 100, .width = 934, .height = 426, .lockRight = true, .lockBottom = true},
        {.name = "LblBanner", .kind = K::Label, .left = 0, .top = -54, .width = 934, .height = 338, .caption = "Stampella+", .textFont = "Arial Black", .textSize = 100},
        {.name = "BvlContact", .kind = K::BevelButton, .left = 162, .top = 554, .width = 191, .height = 22, .caption = "Contact Support"},
        {.name = "BvlWebSite", .kind = K::BevelButton, .left = 20, .top = 554, .width = 123, .height = 22, .caption = "Web Site"},
        {.name = "BvlSendToBrowser", .kind = K::BevelButton, .left = 582, .top = 554, .width = 191, .height = 22, .caption = "Send to browser"},
        {.name = "BvlSaveExifTool", .kind = K::BevelButton, .left = 372, .top = 554, .width = 191, .height = 22, .caption = "Save ExifTool dmg"},
    });
    // clang-format on
}

void HostWindowTest::TearDown()
{
    for (const auto &open : fw::Window::LiveWindows())
        open->Close();
    // Qt holds deferred deletions back for an event loop; sending them here, with no particular
    // receiver, destroys the waiting objects before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
