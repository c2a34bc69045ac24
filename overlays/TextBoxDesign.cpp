// The editor's design: its 15 controls in creation order (a later one lies above an earlier
// one), at their places in the 384 x 408 container, with the design values that differ from
// each kind's own. Every control's left and top edges are locked.
#include "overlays/TextBox.h"

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// Design tables keep one control a row or two, as they were laid out.
// clang-format off
namespace {

using fw::ControlKind;

const QColor White(255, 255, 255);
const QColor TextAreaGrey(0xE6, 0xE6, 0xE6);
const QColor SwatchBorder(0x99, 0x99, 0x99);
// The style buttons' background while their style is on.
const QColor StyleOnBlue(0x00, 0x80, 0xFF);

// The 19 sizes the popup offers, one a row.
const char *const TextSizes = "8\r10\r11\r12\r14\r16\r18\r20\r24\r28\r30\r32\r36\r40\r42\r46\r48\r50\r55";

fw::DesignRow StyleButton(const char *name, int left, const char *caption)
{
    return {.name = name, .kind = ControlKind::BevelButton, .left = left, .top = 0, .width = 27, .height = 27,
            .caption = caption, .textFont = "Times", .textSize = 16, .helpTag = "28", .acceptFocus = false,
            .configure = [](fw::Control &c) { static_cast<fw::BevelButton &>(c).SetBackColor(StyleOnBlue); }};
}

fw::DesignRow Timer(const char *name, int period, fw::Timer::Mode mode)
{
    return {.name = name, .kind = ControlKind::Timer, .period = period, .mode = mode};
}

std::vector<fw::DesignRow> MakeDesign()
{
    fw::DesignRow bold = StyleButton("BevelButtonBold", 0, "B");
    bold.bold = true;
    fw::DesignRow italic = StyleButton("BevelButtonItalic", 27, "I");
    italic.italic = true;
    fw::DesignRow underline = StyleButton("BevelButtonUnderline", 54, "U");
    underline.underline = true;

    return {
        {.name = "TextAreaPrint", .kind = ControlKind::TextArea, .index = 0, .left = 0, .top = 200, .width = 690,
         .height = 530, .multiline = true, .lockRight = true, .visible = false, .takesFocus = false, .border = true,
         .backColor = White, .styled = true},
        {.name = "TextArea1", .kind = ControlKind::TextArea, .left = 0, .top = 28, .width = 384, .height = 147,
         .textSize = 10, .multiline = true, .lockRight = true, .hideSelection = true, .border = true,
         .backColor = TextAreaGrey, .styled = true, .scrollbarVertical = false, .scrollbarHorizontal = false,
         .acceptTabs = false, .spellCheck = true},
        {.name = "ShowMe", .kind = ControlKind::Canvas, .left = 0, .top = 28, .width = 384, .height = 147,
         .parent = "TextArea1", .lockRight = true, .visible = false, .transparent = true, .doubleBuffer = false,
         .acceptFocus = false},
        {.name = "CloseLabel", .kind = ControlKind::Label, .left = -44, .top = 27, .width = 23, .height = 35,
         .caption = "\u00D7", .textFont = "Segoe UI Symbol", .textSize = 20},
        {.name = "PopupMenu1", .kind = ControlKind::Custom, .left = 81, .top = 0, .width = 52, .height = 22,
         .caption = TextSizes, .textSize = 12, .make = [] { return std::make_shared<CustomPopupMenu>(); },
         .configure = [](fw::Control &c) { static_cast<CustomPopupMenu &>(c).SetListIndex(0); }},
        {.name = "FontButton", .kind = ControlKind::BevelButton, .left = 162, .top = 0, .width = 222, .height = 27,
         .caption = "Font", .lockRight = true, .acceptFocus = false},
        bold,
        italic,
        underline,
        {.name = "Listbox1", .kind = ControlKind::ListBox, .left = 148, .top = 27, .width = 219, .height = 379,
         .textSize = 16, .visible = false},
        Timer("TimerMonitorClickOutside", 30, fw::Timer::Mode::Off),
        Timer("TimerShowMeMouseUp", 20, fw::Timer::Mode::Off),
        Timer("TimerHideEditor", 100, fw::Timer::Mode::Off),
        Timer("TimerInvalidate", 500, fw::Timer::Mode::Multiple),
        {.name = "RectTextColor", .kind = ControlKind::Rectangle, .left = 134, .top = 0, .width = 27, .height = 27,
         .fillColor = White, .borderWidth = 1, .borderColor = SwatchBorder},
    };
}

} // namespace

// clang-format on
const std::vector<fw::DesignRow> &TextBox::Design()
{
    static const std::vector<fw::DesignRow> design = MakeDesign();
    return design;
}
