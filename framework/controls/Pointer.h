#pragma once
// The global pointer and keyboard state that drags poll from their timers: position in screen
// pixels, whether a mouse button is down anywhere on the screen, modifiers, and whether a key
// is down now. On X11 the button state comes from the X server, so a press outside the
// program's windows counts too. Tests replace the whole state through SetProvider.
#include <QPoint>
#include <QSet>
#include <functional>

namespace fw::Pointer {

struct State {
    QPoint Position;
    bool ButtonDown = false;
    bool Shift = false;
    bool Option = false;  // Alt on Linux
    bool Command = false; // Ctrl on Linux
    QSet<int> KeysDown;   // virtual key codes, see below
};

// Virtual key codes of the keys the program asks for.
constexpr int KeyReturn = 0x24;
constexpr int KeyTab = 0x30;
constexpr int KeyDelete = 0x33;
constexpr int KeyEscape = 0x35;

State Current();
int MouseX();
int MouseY();
bool MouseDown();
bool ShiftKey();
bool OptionKey();
bool AsyncKeyDown(int virtualKey);

// Test seam: nullptr restores the real state.
void SetProvider(std::function<State()> provider);

} // namespace fw::Pointer
