// The main window's design: its 33 controls in creation order (a later one lies above an
// earlier one), with the design values that differ from each kind's own.
#include "mainwindow/Window1.h"

#include "app/InfoIcon.h"

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// Design tables keep one control a row or two, as they were laid out.
// clang-format off
namespace {

using fw::ControlKind;
using fw::TextAlignment;

const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor SeparatorGrey(153, 153, 153);

// The index ties a button to the rest of the program: RbtnFileFormat(index) finds it, and
// RbtnFileFormat_Action uses it to pick the text stored in the settings. Index 3, captioned
// Jpeg/jpg, must therefore stay the place of JPG in FormatValues in Window1Options.cpp. The tops
// step by 40 from 117, so index 3 sits at 117 + 3 * 40 = 237; the callers pass both numbers and
// nothing here checks that they agree.
fw::DesignRow FormatButton(int index, int top, const char *caption, bool selected)
{
    // C++ wants designated initialisers in the order DesignRow declares its members, so a value
    // added to a row goes at its member's place, not at the end.
    return {.name = "RbtnFileFormat", .kind = ControlKind::RadioButton, .index = index, .left = 769, .top = top,
            .width = 134, .height = 20, .caption = caption, .value = selected};
}

// RestoreSlider reads the limits 0 and 255 back from the slider to clamp a stored value; the start
// value 0 stays when the settings hold none. Mind the cost before making the logo slider live:
// each change it reports drops the rendered logo, while the text slider's changes only pass a
// number to GiveEditorAlpha.
fw::DesignRow TransparencySlider(const char *name, int left, int top, bool live)
{
    return {.name = name, .kind = ControlKind::Slider, .left = left, .top = top, .width = 320, .height = 23,
            .minimum = 0, .maximum = 255, .sliderValue = 0, .lineStep = 1, .pageStep = 20, .liveScroll = live};
}

// The first field spans 769 to 769 + 66 = 835, the "x" label 836 to 849, and the second field
// starts at 849, so a wider field would run into the label.
fw::DesignRow SizeField(const char *name, int left, const char *hint)
{
    return {.name = name, .kind = ControlKind::TextField, .left = left, .top = 438, .width = 66, .height = 22,
            .textColor = Black, .hint = hint, .border = true, .backColor = White,
            .spellCheck = false};
}

// The overlay boxes are classes of their own: their rows make them through a factory.
fw::DesignRow Overlay(const char *name, int left, int top, int width, int height)
{
    // The row is not complete yet: kind Custom names no class, so the caller has to set make
    // before the row goes into the table.
    return {.name = name, .kind = ControlKind::Custom, .left = left, .top = top, .width = width, .height = height};
}

// The three overlay rows are filled in as locals and then copied into the list. Their place in
// that list, not the order they are built in here, decides when they are created: the logo box is
// built third but stands eighth.
std::vector<fw::DesignRow> MakeDesign()
{
    // In the same coordinates as the preview's row, this spans 167 to 587 across and 391 to 538
    // down, inside the preview's 112 to 642 and 200 to 730.
    fw::DesignRow watermark = Overlay("CvsWatermark", 167, 391, 420, 147);
    watermark.helpTag = QStringLiteral("Drag with the mouse, and use the small blue square on the lower right corner "
                                       "to change size. Hold shift to change shape.");
    // The parent is given by name, so this text has to match the name in the preview's row, which
    // stands just before this one in the table.
    watermark.parent = QStringLiteral("CvsPreview");
    watermark.transparent = true;
    watermark.doubleBuffer = false;
    watermark.acceptFocus = false;
    // Each call makes a new canvas. The table is shared by every window built from it, so a
    // factory that handed out one kept object would put the same control in two windows.
    watermark.make = [] { return std::make_shared<TextCanvas>(); };

    fw::DesignRow editor = Overlay("TextBox1", 173, 0, 420, 408);
    editor.tabIndex = 1;
    editor.make = [] { return std::make_shared<TextBox>(); };
    // The cast is unchecked and relies on make above returning a TextBox; change the two together.
    // The lambda captures nothing, since it lives on in the table after MakeDesign has returned.
    editor.configure = [](fw::Control &control) {
        auto &box = static_cast<TextBox &>(control);
        box.ratio = 2.0;
        box.CueText = QString();
        box.decalage = 0;
        box.offset = 0;
        box.SetmyTop(0);
        box.marginBottom = 59;
        box.marginLeft = 30;
        box.marginRight = 30;
        box.marginTop = 24;
        box.Invisible = false;
        box.keepTextAreaVisible = true;
        // The same number as the text slider's start value; later values come from that slider
        // through GiveEditorAlpha.
        box.SetAlpha(0);
        box.SetTextColor(QColor(0, 0, 0));
    };

    fw::DesignRow logoBox = Overlay("PicBox1", 34, 38, 100, 100);
    logoBox.tabIndex = 8;
    // Its opening replaces it with a longer one.
    logoBox.helpTag = QStringLiteral("Right click to change between white transparent and white solid.");
    logoBox.transparent = true;
    logoBox.doubleBuffer = false;
    logoBox.make = [] { return std::make_shared<PicBox>(); };

    // The accessors in Window1.h find controls by these name strings, so a row renamed here
    // without its accessor still compiles but is no longer found. The format buttons stand in the
    // order 0, 3, 2, 1, 4, 5, which is harmless to lookup because the index is given in each row.
    // TextAreaRenderText starts at 1162, well to the right of the other controls, which end at 922
    // at the furthest.
    return {
        {.name = "Label2", .kind = ControlKind::Label, .left = 112, .top = 179, .width = 241, .height = 20,
         .caption = "Drop here pictures to watermark"},
        {.name = "Label3", .kind = ControlKind::Label, .left = 469, .top = 769, .width = 105, .height = 20,
         .caption = "Logo Transparency", .textSize = 11, .alignment = TextAlignment::Right},
        {.name = "CvsPreview", .kind = ControlKind::Canvas, .left = 112, .top = 200, .width = 530, .height = 530,
         .transparent = true, .doubleBuffer = false, .acceptFocus = false},
        watermark,
        {.name = "PbSelect", .kind = ControlKind::PushButton, .left = 23, .top = 737, .width = 80, .height = 20,
         .caption = "Save to", .isDefault = false, .isCancel = false},
        editor,
        {.name = "LblSavePath", .kind = ControlKind::Label, .left = 111, .top = 738, .width = 531, .height = 20,
         .textColor = Blue, .alignment = TextAlignment::Right},
        logoBox,
        {.name = "CvsManual", .kind = ControlKind::Canvas, .left = 654, .top = 54, .width = 41, .height = 41,
         .backdrop = NSInfo_1x, .transparent = true, .doubleBuffer = false, .acceptFocus = false},
        TransparencySlider("SliderTransparency", 583, 770, false),
        {.name = "PbOpen", .kind = ControlKind::PushButton, .left = 654, .top = 737, .width = 135, .height = 20,
         .caption = "View marked files", .isDefault = false, .isCancel = false},
        {.name = "TextAreaRenderText", .kind = ControlKind::TextArea, .left = 1162, .top = 76, .width = 800,
         .height = 600, .textColor = Black, .alignment = TextAlignment::Default, .takesFocus = false,
         .hideSelection = true, .border = true,
         .backColor = White, .styled = true, .scrollbarVertical = true, .scrollbarHorizontal = false,
         .acceptTabs = true, .spellCheck = true},
        {.name = "Rectangle1", .kind = ControlKind::Rectangle, .left = 752, .top = 0, .width = 2, .height = 731,
         .lockBottom = true, .fillColor = White, .borderWidth = 1, .borderColor = SeparatorGrey},
        {.name = "Label1", .kind = ControlKind::Label, .left = 769, .top = 22, .width = 146, .height = 20,
         .caption = "Conversion", .textSize = 15, .bold = true, .alignment = TextAlignment::Center},
        FormatButton(0, 117, "Same as original", true),
        {.name = "Label4", .kind = ControlKind::Label, .left = 769, .top = 77, .width = 100, .height = 20,
         .caption = "File Format", .textColor = Blue},
        FormatButton(3, 237, "Jpeg/jpg", false),
        FormatButton(2, 197, "Gif", false),
        FormatButton(1, 157, "BMP", false),
        FormatButton(4, 277, "Png", false),
        FormatButton(5, 317, "Tiff/Tif", false),
        {.name = "CkbxSize", .kind = ControlKind::CheckBox, .left = 769, .top = 397, .width = 134, .height = 20,
         .caption = "Same as original", .value = true},
        {.name = "Label5", .kind = ControlKind::Label, .left = 769, .top = 357, .width = 146, .height = 20,
         .caption = "Final Picture Size", .textColor = Blue},
        SizeField("TfWidth", 769, "Width"),
        SizeField("TfHeight", 849, "Height"),
        {.name = "Label6", .kind = ControlKind::Label, .left = 836, .top = 439, .width = 13, .height = 20,
         .caption = "x", .alignment = TextAlignment::Center},
        {.name = "Label7", .kind = ControlKind::Label, .left = 769, .top = 474, .width = 153, .height = 79,
         .caption = "The picture will be proportionnally sized to fit within the format you indicate. A square "
                    "format is recommended to fit all aspect ratios.",
         .textSize = 10, .multiline = true},
        TransparencySlider("SliderTransparencyText", 142, 772, true),
        {.name = "Label8", .kind = ControlKind::Label, .left = 24, .top = 769, .width = 106, .height = 20,
         .caption = "Text Transparency", .textSize = 11, .alignment = TextAlignment::Right},
        {.name = "BvlFileInfo", .kind = ControlKind::BevelButton, .left = 800, .top = 584, .width = 91, .height = 22,
         .caption = "File Info", .textColor = Blue, .acceptFocus = true},
        {.name = "LblFileInfo", .kind = ControlKind::Label, .left = 769, .top = 627, .width = 153, .height = 103,
         .multiline = true},
        {.name = "CkbxPrepareOnly", .kind = ControlKind::CheckBox, .left = 552, .top = 179, .width = 196,
         .height = 20, .caption = "Prepare picture, don't save", .value = false},
        {.name = "TimerSavePath", .kind = ControlKind::Timer, .period = 1000, .mode = fw::Timer::Mode::Off},
    };
}

} // namespace

// clang-format on
const std::vector<fw::DesignRow> &Window1::Design()
{
    // Built on the first call and kept, so every caller gets a reference to the same unchanging
    // table.
    static const std::vector<fw::DesignRow> design = MakeDesign();
    return design;
}
