#pragma once
// A popup menu that knows whether the pointer is over it, so that a row shown in code (which
// raises Change too) can be told from a row the user chose with the mouse.
#include "framework/controls/PopupMenu.h"

class CustomPopupMenu : public fw::PopupMenu {
public:
    // True while the pointer is over the popup (its open list counts as the popup).
    bool MouseIn = false;

    // Its own MouseEnter and MouseExit events are the control's: raised first, then MouseIn.
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
};
