// The help window's design: its eight controls in creation order (a later one lies above an
// earlier one), with the design values that differ from each kind's own.
#include "app/Messages.h"
#include "help/ExifToolPackage.h"
#include "help/Manual.h"

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// Design tables keep one control a row or two, as they were laid out.
// clang-format off
namespace {

using fw::ControlKind;

const QColor Black(0, 0, 0);
const QColor BannerGrey(0xb3, 0xb3, 0xb3);

fw::DesignRow Button(const char *name, int left, int width, const QString &caption, int tabIndex)
{
    return {.name = name, .kind = ControlKind::BevelButton, .left = left, .top = 554, .width = width, .height = 22,
            .caption = caption, .textColor = Black, .tabIndex = tabIndex};
}

} // namespace

std::vector<fw::DesignRow> Manual::Design()
{
    fw::DesignRow layout{.name = "Scalewise1", .kind = ControlKind::Custom, .left = -32, .top = 28, .width = 20,
                         .height = 20, .tabIndex = 13};
    layout.make = [] { return std::make_shared<Scalewise>(); };
    layout.configure = [](fw::Control &control) {
        auto &scalewise = static_cast<Scalewise &>(control);
        scalewise.Ignore = QString();
        scalewise.KeepRatios = QString();
        scalewise.NoContentResizes = QString();
        scalewise.StretchWindowBackdrop = false;
        scalewise.sizKeepRatio = false;
        scalewise.sizNoContentResize = false;
    };

    return {
        {.name = "PbOK", .kind = ControlKind::PushButton, .left = 791, .top = 554, .width = 123, .height = 20,
         .caption = "OK", .tabIndex = 0, .isDefault = true, .isCancel = false},
        {.name = "Webviewer", .kind = ControlKind::HTMLViewer, .left = 0, .top = 100, .width = 934, .height = 426,
         .lockRight = true, .lockBottom = true, .tabIndex = 6},
        {.name = "LblBanner", .kind = ControlKind::Label, .left = 0, .top = -54, .width = 934, .height = 338,
         .caption = "Stampella+", .textFont = "Arial Black", .textSize = 100, .textColor = BannerGrey,
         .alignment = fw::TextAlignment::Center, .multiline = true, .tabIndex = 7},
        // The three captions that follow the user's language come from Messages. Three controls
        // share tab index 0: they take their turns in the order they are made.
        Button("BvlContact", 162, 191, Messages::ContactSupport(), 0),
        Button("BvlWebSite", 20, 123, Messages::WebSite(), 0),
        Button("BvlSendToBrowser", 582, 191, Messages::SendToBrowser(), 11),
        Button("BvlSaveExifTool", 372, 191, QString::fromLatin1(ExifToolPackage::ButtonCaption), 12),
        layout,
    };
}
// clang-format on
