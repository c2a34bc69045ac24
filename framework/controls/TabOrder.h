#pragma once
// The Tab order of a window as its design gives it: controls by tab index, ties in creation
// order, and a container's own controls, in their own order, in the container's place. Tab and
// Shift+Tab follow it; Qt's own focus chain (the order widgets joined the window) is not used,
// since widgets made later (a web page's view) join it at its end.
#include "framework/controls/ControlList.h"

#include <vector>

namespace fw {

class RectControl;
class Window;

// Every control with a place, in Tab order, each container followed by its own controls.
std::vector<RectControl *> TabOrder(const ControlList &holder);

// Gives the keyboard focus to the control after (or before) the one that has it, in the window's
// Tab order, skipping the ones that Tab does not reach (hidden, disabled, taking no focus, lying
// wholly outside the window), and going round at the end; each member of a radio group is a stop
// of its own. False when no control takes it.
bool MoveFocusInTabOrder(const Window &window, bool forward);

} // namespace fw
