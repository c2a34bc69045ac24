#pragma once
// Context menus of controls. A right-click (or the menu key) on a control asks its
// ConstructContextualMenu event to fill a fresh menu; when that answers True and the menu holds
// items, the menu pops up where the click was, and the chosen item goes to the control's
// ContextualMenuAction event. The popup runs through a seam: a test picks the item and reads
// what was offered, and no menu loop runs.
#include "framework/controls/Menu.h"

#include <QPoint>
#include <functional>
#include <memory>

namespace fw {

class RectControl;

namespace ContextMenu {

// The whole exchange for a click at (x, y) in the control's coordinates. True when the control
// offered a menu (whether or not an item was chosen), so the click is taken.
bool Open(RectControl &control, int x, int y);

// Test seam: given the offered menu and the click's place in global pixels, returns the chosen
// item (nil: dismissed). nullptr restores the real popup.
using Chooser = std::function<std::shared_ptr<MenuItem>(const MenuItem &menu, QPoint globalPosition)>;
void SetChooser(Chooser chooser);

} // namespace ContextMenu
} // namespace fw
