// The layout control's own design: an invisible 20 x 20 container with two hidden scratch text
// areas, which take no keyboard focus, and two timers that start off.
#include "scalewise/Scalewise.h"

#include "framework/controls/DesignBuilder.h"

// Rows name only the values they set; GCC 12 still warns about every member a designated
// initialiser leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

void Scalewise::Layout()
{
    SetBounds(Left(), Top(), 20, 20);
    Transparent = true;
    SetAcceptFocus(false);
}

void Scalewise::CreateControls()
{
    // Two scratch text areas (the rescaling pass restyles text in TA) and the two timers.
    const fw::DesignRow scratch{.kind = fw::ControlKind::TextArea,
                                .textFont = QStringLiteral("System"),
                                .textSize = 0.0,
                                .multiline = true,
                                .visible = false,
                                .takesFocus = false,
                                .transparent = true,
                                .hideSelection = true,
                                .border = true,
                                .styled = true,
                                .scrollbarVertical = true,
                                .acceptTabs = false,
                                .spellCheck = true};
    fw::DesignRow ta = scratch, ta2 = scratch;
    ta.name = QStringLiteral("TA");
    ta.left = 61, ta.top = -7, ta.width = 51, ta.height = 47;
    ta.tabIndex = 0;
    ta2.name = QStringLiteral("TA2");
    ta2.left = 141, ta2.top = 19, ta2.width = 1, ta2.height = 1;
    ta2.tabIndex = 1;
    // clang-format off
    fw::BuildDesign(*this, {
        ta,
        ta2,
        {.name = "ChangeWindowSizeTimer", .kind = fw::ControlKind::Timer, .period = 17, .mode = fw::Timer::Mode::Off},
        {.name = "TimerSizDelay", .kind = fw::ControlKind::Timer, .period = 60, .mode = fw::Timer::Mode::Off},
    });
    // clang-format on
    ChangeWindowSizeTimer()->Action = fw::Handler(this, &Scalewise::ChangeWindowSizeTimer_Action);
    TimerSizDelay()->Action = fw::Handler(this, &Scalewise::TimerSizDelay_Action);
}
