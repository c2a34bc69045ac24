// The copyright-notice window's design: its five controls in creation order.
#include "mainwindow/WinFileInfo.h"

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// Design tables keep one control a row or two, as they were laid out.
// clang-format off
namespace {

std::vector<fw::DesignRow> MakeDesign()
{
    using fw::ControlKind;
    return {
        {.name = "TextArea1", .kind = ControlKind::TextArea, .left = 20, .top = 20, .width = 560, .height = 151,
         .textSize = 16, .textColor = QColor(0, 0, 0), .tabIndex = 0, .border = true,
         .backColor = QColor(255, 255, 255), .styled = false, .scrollbarVertical = false, .scrollbarHorizontal = false,
         .acceptTabs = false, .spellCheck = true},
        {.name = "PbOK", .kind = ControlKind::PushButton, .left = 500, .top = 198, .width = 80, .height = 22,
         .caption = "OK", .tabIndex = 1, .isDefault = true},
        {.name = "PbCancel", .kind = ControlKind::PushButton, .left = 20, .top = 198, .width = 80, .height = 22,
         .caption = "Cancel", .tabIndex = 2, .isCancel = true},
        {.name = "Label1", .kind = ControlKind::Label, .left = 112, .top = 192, .width = 376, .height = 45,
         .caption = "This will be added automatically to Jpeg and Tiff marked files\r(NOT bmp, gif and png)",
         .alignment = fw::TextAlignment::Center, .multiline = true},
        {.name = "CvsClear", .kind = ControlKind::Canvas, .left = 556, .top = 14, .width = 32, .height = 32,
         .transparent = true, .acceptFocus = false},
    };
}

} // namespace

// clang-format on
const std::vector<fw::DesignRow> &WinFileInfo::Design()
{
    static const std::vector<fw::DesignRow> design = MakeDesign();
    return design;
}
