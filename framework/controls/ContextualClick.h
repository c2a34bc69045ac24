#pragma once
// Whether the press being handled is the platform's contextual click (the right button on
// Linux): a control's mouse-down can leave such a press to the context menu that follows it.
namespace fw {

bool IsContextualClick();

// Marks the press while its mouse-down event is handled; for the framework's event filter.
class ContextualClickBeingPressed {
public:
    explicit ContextualClickBeingPressed(bool contextual);
    ~ContextualClickBeingPressed();
    ContextualClickBeingPressed(const ContextualClickBeingPressed &) = delete;
    ContextualClickBeingPressed &operator=(const ContextualClickBeingPressed &) = delete;

private:
    bool previous_;
};

} // namespace fw
