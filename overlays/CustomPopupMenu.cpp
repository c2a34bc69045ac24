/*
 * Sets MouseIn after the base class has handled the same event.
 */
#include "overlays/CustomPopupMenu.h"

void CustomPopupMenu::Event_MouseEnter()
{
    fw::PopupMenu::Event_MouseEnter();
    MouseIn = true;
}

void CustomPopupMenu::Event_MouseExit()
{
    fw::PopupMenu::Event_MouseExit();
    MouseIn = false;
}
