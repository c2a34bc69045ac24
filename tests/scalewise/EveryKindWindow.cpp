/*
 * Builds the window that the recording tests run on: a fixed set of controls whose places, text
 * sizes and pictures are known in advance. Layout gives the window its design size, and
 * CreateControls makes the pictures, then the controls from one table, and last adds what the
 * table does not state. The rows' order and numbers are part of the tests' expectations, since
 * recorded keys are compared in window order and records value by value. A change to a row
 * therefore needs the same change in the table of expected records. The pictures are held twice,
 * by the window for the tests to compare and at file level for the table's functions to return.
 */
#include "tests/scalewise/EveryKindWindow.h"

#include "framework/controls/BevelButton.h"
#include "framework/controls/DesignBuilder.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextArea.h"
#include "framework/web/HTMLViewer.h"

#include <QPainter>

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// A picture of a colour with a dark frame, so that it shows where it is drawn.
fw::PictureRef Swatch(int width, int height, const QColor &color)
{
    auto picture = std::make_shared<fw::Picture>(width, height);
    // The fill covers the whole image and so comes before the frame, which it would otherwise wipe
    // out.
    picture->Image().fill(color);
    // Declared after the picture and therefore destroyed before it, so the painter never outlives
    // the image it draws on.
    QPainter painter(&picture->Image());
    painter.setPen(Qt::darkGray);
    // A one-pixel pen draws the right and bottom lines at x + width and y + height. Taking 1 off
    // keeps them inside: for 48 x 32 they lie at 47 and 31, the last column and row.
    painter.drawRect(0, 0, width - 1, height - 1);
    return picture;
}

// The functions in the table capture nothing, so they reach the pictures through these variables.
// Each window built sets them anew; they serve the building only, and tests compare with the
// window's own members.
fw::PictureRef wellPicture, canvasPicture, iconPicture;

} // namespace

// A control of the tests' own, derived straight from RectControl and wrapped around a plain
// QWidget. It belongs to none of the more special kinds, so the pass can take it only by the
// general RectControl rule.
OwnControl::OwnControl() : fw::RectControl(new QWidget)
{
    // A copy is changed and handed back, so the palette's other colours stay as they were.
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Window, QColor(255, 230, 160));
    Widget()->setPalette(palette);
    // A plain child widget does not paint its own background unless asked to; without this the
    // Window colour set above would not show.
    Widget()->setAutoFillBackground(true);
}

void EveryKindWindow::Layout()
{
    SetTitle(QStringLiteral("Every kind"));
    // The size comes from the same constants that the tests pass to Init as the design size. As
    // long as both agree, Init records without a rescale.
    SetWidth(DesignWidth);
    SetHeight(DesignHeight);
    SetResizable(true);
    // The window is built without being shown; the recorded places come from the controls' bounds
    // and need nothing on the screen.
    Visible = false;
}

// Runs in three steps that cannot change places: the pictures must exist before the rows'
// functions return them, and the controls must exist before Find can look them up for the
// finishing touches.
void EveryKindWindow::CreateControls()
{
    // One picture with two holders, not two equal pictures, as the tests compare pointers. The
    // leading :: is needed because the member of the same name hides the file-level variable
    // inside this method.
    wellPicture = ::wellPicture = Swatch(48, 32, QColor(90, 160, 230));
    canvasPicture = ::canvasPicture = Swatch(60, 60, QColor(120, 200, 120));
    // Given to BevelButton1 through SetIcon after the table is built, unlike the other two, which
    // their rows supply. The pass stores it under the same "backdrop" suffix as a canvas's
    // picture.
    iconPicture = ::iconPicture = Swatch(16, 16, QColor(230, 120, 90));
    using K = fw::ControlKind;
    // clang-format off
    fw::BuildDesign(*this, {
        {.name = "Rectangle1", .kind = K::Rectangle, .left = 10, .top = 10, .width = 60, .height = 40, .fillColor = QColor(250, 250, 200)},
        {.name = "TabPanel1", .kind = K::TabPanel, .left = 80, .top = 10, .width = 150, .height = 80, .caption = "One\nTwo", .textSize = 13.5},
        {.name = "RoundRectangle1", .kind = K::RoundRectangle, .left = 240, .top = 10, .width = 60, .height = 40, .fillColor = QColor(220, 220, 250)},
        {.name = "Oval1", .kind = K::Oval, .left = 310, .top = 10, .width = 60, .height = 40, .fillColor = QColor(250, 210, 210)},
        {.name = "Placard1", .kind = K::Placard, .left = 380, .top = 10, .width = 60, .height = 40},
        {.name = "Line1", .kind = K::Line, .left = 450, .top = 20, .width = 100, .height = 40, .borderWidth = 2, .x1 = 0, .y1 = 30, .x2 = 250.9, .y2 = -7.6},
        {.name = "Slider1", .kind = K::Slider, .left = 10, .top = 100, .width = 120, .height = 23, .maximum = 10, .sliderValue = 4},
        {.name = "ScrollBar1", .kind = K::ScrollBar, .left = 140, .top = 104, .width = 120, .height = 16, .maximum = 100, .sliderValue = 30},
        {.name = "DisclosureTriangle1", .kind = K::DisclosureTriangle, .left = 270, .top = 100, .width = 22, .height = 22},
        {.name = "PopupArrow1", .kind = K::PopupArrow, .left = 300, .top = 100, .width = 22, .height = 22},
        {.name = "UpDownArrows1", .kind = K::UpDownArrows, .left = 330, .top = 96, .width = 18, .height = 30},
        {.name = "Separator1", .kind = K::Separator, .left = 360, .top = 110, .width = 100, .height = 4},
        {.name = "ProgressWheel1", .kind = K::ProgressWheel, .left = 470, .top = 96, .width = 32, .height = 32},
        {.name = "ProgressBar1", .kind = K::ProgressBar, .left = 510, .top = 104, .width = 120, .height = 16, .maximum = 100, .sliderValue = 40},
        {.name = "ImageWell1", .kind = K::ImageWell, .left = 10, .top = 140, .width = 80, .height = 60, .picture = [] { return ::wellPicture; }},
        {.name = "HTMLViewer1", .kind = K::HTMLViewer, .left = 100, .top = 140, .width = 160, .height = 100},
        {.name = "GroupBox1", .kind = K::GroupBox, .left = 270, .top = 140, .width = 120, .height = 80, .caption = "Group", .textSize = 11.5},
        {.name = "PagePanel1", .kind = K::PagePanel, .left = 400, .top = 140, .width = 60, .height = 60, .panelCount = 2},
        {.name = "Canvas1", .kind = K::Canvas, .left = 470, .top = 140, .width = 60, .height = 60, .backdrop = [] { return ::canvasPicture; }},
        {.name = "PushButton1", .kind = K::PushButton, .left = 540, .top = 140, .width = 90, .height = 22, .caption = "OK", .isDefault = true},
        {.name = "SegmentedControl1", .kind = K::SegmentedControl, .left = 10, .top = 250, .width = 180, .height = 24, .caption = "Left\nMiddle\nRight", .segmentWidths = {40, 60, 40}},
        {.name = "BevelButton1", .kind = K::BevelButton, .left = 200, .top = 250, .width = 100, .height = 24, .caption = "Bevel", .textSize = 12},
        {.name = "Label1", .kind = K::Label, .left = 310, .top = 252, .width = 100, .height = 20, .caption = "Label 11.5", .textSize = 11.5},
        {.name = "CheckBox1", .kind = K::CheckBox, .left = 420, .top = 252, .width = 100, .height = 20, .caption = "Check", .value = true},
        {.name = "Choice", .kind = K::RadioButton, .index = 0, .left = 420, .top = 276, .width = 100, .height = 20, .caption = "Choice 0", .textSize = 12, .value = true},
        {.name = "Choice", .kind = K::RadioButton, .index = 2, .left = 420, .top = 298, .width = 100, .height = 20, .caption = "Choice 2", .textSize = 12},
        {.name = "MoviePlayer1", .kind = K::MoviePlayer, .left = 530, .top = 250, .width = 100, .height = 60},
        {.name = "TextField1", .kind = K::TextField, .left = 10, .top = 290, .width = 120, .height = 22, .caption = "Text field"},
        {.name = "ComboBox1", .kind = K::ComboBox, .left = 140, .top = 290, .width = 120, .height = 24, .caption = "Combo\nBox", .textSize = 10.5},
        {.name = "PopupMenu1", .kind = K::PopupMenu, .left = 270, .top = 290, .width = 120, .height = 24, .caption = "Popup\nMenu"},
        {.name = "OwnPopupMenu1", .kind = K::Custom, .left = 270, .top = 320, .width = 120, .height = 24, .caption = "Own popup", .make = [] { return std::make_shared<OwnPopupMenu>(); }},
        {.name = "ListBox1", .kind = K::ListBox, .left = 10, .top = 330, .width = 120, .height = 80, .textSize = 14},
        {.name = "TextArea1", .kind = K::TextArea, .left = 140, .top = 330, .width = 120, .height = 80, .caption = "A text area", .styled = true},
        {.name = "Timer1", .kind = K::Timer, .period = 500},
        {.name = "OwnCanvas1", .kind = K::Custom, .left = 400, .top = 330, .width = 60, .height = 60, .make = [] { return std::make_shared<OwnCanvas>(); }},
        {.name = "OwnControl1", .kind = K::Custom, .left = 470, .top = 330, .width = 60, .height = 60, .make = [] { return std::make_shared<OwnControl>(); }},
        {.name = "Hidden1", .kind = K::PushButton, .left = 540, .top = 330, .width = 90, .height = 22, .caption = "Hidden", .visible = false},
        {.name = "Scalewise1", .kind = K::Custom, .left = -32, .top = 28, .width = 20, .height = 20, .make = [] { return std::make_shared<Scalewise>(); }},
    });
    // clang-format on
    Find<fw::BevelButton>(QStringLiteral("BevelButton1"))->SetIcon(iconPicture);
    // Hidden by its row and disabled here, and still expected in the records: neither state takes
    // a control out of the pass.
    Find<fw::PushButton>(QStringLiteral("Hidden1"))->SetEnabled(false);
    // The table's row for the list gives only its place and text size, so its contents are added
    // here.
    Find<fw::ListBox>(QStringLiteral("ListBox1"))->AddRow(QStringLiteral("Row 1"));
    Find<fw::ListBox>(QStringLiteral("ListBox1"))->AddRow(QStringLiteral("Row 2"));
    // The page is passed as text, so the viewer has something to show without a page file or a
    // network; the folder is only the second argument that goes with it.
    Find<fw::HTMLViewer>(QStringLiteral("HTMLViewer1"))
        ->LoadPage(QStringLiteral("<body style='font-family:sans-serif'><h3>HTML viewer</h3><p>A page.</p></body>"),
                   fw::FolderItem(QStringLiteral("/tmp")));
}
