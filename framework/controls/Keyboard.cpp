/*
 * Keeps the key now being handled in one shared slot, which KeyBeingPressed fills and restores.
 */
#include "framework/controls/Keyboard.h"

#include "framework/controls/Pointer.h"

#include <Qt>

namespace fw::Keyboard {
namespace {
int &CurrentKey()
{
    static int key = 0;
    return key;
}
} // namespace

bool AsyncKeyDown(int keyCode)
{
    switch (keyCode) {
    case KeypadEnter: return CurrentKey() == Qt::Key_Enter;
    default: return false;
    }
}

bool AsyncCommandKey() { return Pointer::Current().Command; }

// Remembering the previous key lets a press handled inside another give the outer one back.
KeyBeingPressed::KeyBeingPressed(int qtKey) : previous_(CurrentKey()) { CurrentKey() = qtKey; }
KeyBeingPressed::~KeyBeingPressed() { CurrentKey() = previous_; }

} // namespace fw::Keyboard
