#pragma once
// The keyboard's state as handlers may ask it. Qt gives no asynchronous key state, so a key
// counts as down while the event of its press is being handled.
namespace fw::Keyboard {

// The macOS virtual key codes the program asks about.
constexpr int KeypadEnter = 0x4C;

// Whether the key with that code is down now.
bool AsyncKeyDown(int keyCode);
// Whether the Command key (Ctrl on Linux) is held at this moment: the keyboard's live state,
// not the modifiers recorded with the key press being handled.
bool AsyncCommandKey();

// Marks a key as down while the press is handled; for the framework's event filter.
class KeyBeingPressed {
public:
    explicit KeyBeingPressed(int qtKey);
    ~KeyBeingPressed();
    KeyBeingPressed(const KeyBeingPressed &) = delete;
    KeyBeingPressed &operator=(const KeyBeingPressed &) = delete;

private:
    int previous_;
};

} // namespace fw::Keyboard
