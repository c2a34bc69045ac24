#pragma once
// A window's design as data: one row a control, in creation order, read by one builder.
// Rows name only the design values that differ from the kind's own defaults; the builder
// creates each control, registers it with the window under its name (and index), and gives it
// those values. It attaches no handler: the window does that once the whole design stands, so
// no design value runs a handler.
#include "framework/controls/Control.h"
#include "framework/controls/Timer.h"
#include "framework/pictures/Picture.h"
#include "framework/text/TextAlignment.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fw {

class Window;
class ContainerControl;

enum class ControlKind {
    Label,
    Canvas,
    PushButton,
    BevelButton,
    RadioButton,
    CheckBox,
    TextField,
    TextArea,
    Slider,
    Rectangle,
    Timer,
    PopupMenu, // the caption holds the rows, one a line
    ListBox,
    RoundRectangle,
    Oval,
    Placard,
    Line,      // from (x1, y1) to (x2, y2)
    TabPanel,  // the caption holds the tabs' captions, one a line
    PagePanel, // panelCount pages
    ScrollBar,
    DisclosureTriangle,
    PopupArrow,
    UpDownArrows,
    Separator,
    ProgressWheel,
    ProgressBar,
    ImageWell, // shows the row's picture
    GroupBox,
    SegmentedControl, // the caption holds the segments' titles, one a line
    MoviePlayer,
    ComboBox,   // the caption holds the rows, one a line
    HTMLViewer, // made by the web room's registered maker (RegisterControlKind)
    Custom,     // a class of the program's own, made by the row's factory
};

// Fields are in the order rows give them (C++ designated initialisers keep declaration order).
struct DesignRow {
    QString name;
    ControlKind kind = ControlKind::Label;
    int index = NoIndex; // a member of a control set; NoIndex for a single control
    int left = 0, top = 0, width = 0, height = 0;
    QString caption; // caption, label text or the text of a text control

    // Text attributes.
    std::optional<QString> textFont;
    std::optional<double> textSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QColor> textColor;
    std::optional<TextAlignment> alignment;
    std::optional<bool> multiline;

    // State and place.
    std::optional<bool> value; // a radio button selected, a check box ticked
    std::optional<QString> hint;
    std::optional<QString> helpTag;
    std::optional<QString> parent; // the design's enclosing control, by name
    std::optional<bool> lockRight;
    std::optional<bool> lockBottom;
    std::optional<bool> visible; // shown unless told otherwise
    // The place in the holder's Tab order (RectControl::TabIndex); a row without one takes its
    // place in the table.
    std::optional<int> tabIndex;
    // False for a control that only serves the program (a render area, scratch text): it takes
    // no keyboard focus at all, so Tab never stops in it nor types into it.
    bool takesFocus = true;

    // Canvas: the backdrop is set before the canvas's other values.
    PictureRef (*backdrop)() = nullptr;
    std::optional<bool> transparent; // text areas too
    std::optional<bool> doubleBuffer;
    std::optional<bool> acceptFocus; // canvases and bevel buttons: their own focus setting

    // Buttons.
    std::optional<bool> isDefault;
    std::optional<bool> isCancel;

    // Text controls.
    std::optional<bool> hideSelection; // text areas: the selection shows only while focused
    std::optional<bool> border;
    std::optional<QColor> backColor;
    std::optional<bool> styled;
    std::optional<bool> scrollbarVertical;
    std::optional<bool> scrollbarHorizontal;
    std::optional<bool> acceptTabs;
    std::optional<bool> spellCheck;

    // Slider, scroll bar and progress bar (maximum and sliderValue).
    std::optional<int> minimum;
    std::optional<int> maximum;
    std::optional<int> sliderValue;
    std::optional<int> lineStep;
    std::optional<int> pageStep;
    std::optional<bool> liveScroll;

    // Rectangle, round rectangle, oval; a line's colour is its border colour.
    std::optional<QColor> fillColor;
    std::optional<int> borderWidth;
    std::optional<QColor> borderColor; // both border colours

    // Timer.
    std::optional<int> period;
    std::optional<Timer::Mode> mode;

    // Pictures: an image well's image, a bevel button's icon.
    PictureRef (*picture)() = nullptr;

    // Push buttons' frame style (PushButton::ButtonFrameStyle).
    std::optional<int> buttonStyle;

    // Round rectangles' corners.
    std::optional<int> ovalWidth;
    std::optional<int> ovalHeight;

    // Lines: the two ends, from the line's left and top; a line without them runs from its top
    // left to its bottom right corner.
    std::optional<double> x1, y1, x2, y2;

    // Page panels' pages; segments' widths in order (0: the title's width).
    std::optional<int> panelCount;
    std::vector<int64_t> segmentWidths;

    // List boxes.
    std::optional<int> defaultRowHeight;

    // Custom rows: the factory, and the class's own design values after the common ones.
    // A custom row without a factory makes nothing: its control is supplied elsewhere.
    std::function<std::shared_ptr<Control>()> make;
    std::function<void(Control &)> configure;
};

// Makes the controls of a kind that a room above the controls supplies (the HTML viewer).
void RegisterControlKind(ControlKind kind, std::function<std::shared_ptr<Control>()> make);

// Builds the rows in order into the window.
void BuildDesign(Window &window, const std::vector<DesignRow> &rows);
// Builds the rows in order into a container control's own design; places are the container's.
void BuildDesign(ContainerControl &container, const std::vector<DesignRow> &rows);

// A window's handler as a control's event wants it: the event's control handed on typed as the
// handler's kind, followed by the event's own arguments.
template <class W, class C, class R, class... Args> auto Handler(W *window, R (W::*handler)(C &, Args...))
{
    return [window, handler](auto &sender, Args... args) -> R {
        return (window->*handler)(static_cast<C &>(sender), args...);
    };
}

} // namespace fw
