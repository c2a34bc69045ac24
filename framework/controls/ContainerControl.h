#pragma once
// A container control: a control with a design of its own controls, placed on a window as one
// control. In the class tree the holder of such a design on a window counts as a canvas
// (EmbeddedWindowControl); here the container is that holder itself, so a window finds it under
// its own name and its controls are found through it, not through the window.
//
// Its controls' Left and Top are places in the container. They open before the container's own
// Open and close before its Close. When the container's size changes, its controls locked to
// the right or bottom edge keep their distance to that edge.
//
// Where no control of it is shown the container is not there for the mouse or for drops: its
// widget's mask is the union of its shown controls, so Qt hands presses and drags there to
// whatever lies beneath.
#include "framework/controls/Canvas.h"
#include "framework/controls/ControlList.h"

#include <memory>
#include <vector>

namespace fw {

class EmbeddedWindowControl : public Canvas {};

class ContainerControl : public EmbeddedWindowControl, public ControlList {
public:
    ContainerControl();
    ~ContainerControl() override;

    // Takes the keyboard focus away from every control of the container's window.
    void ClearFocus();

    // Its window became the active window.
    std::function<void(ContainerControl &)> Activate;
    virtual void Event_Activate()
    {
        if (Activate)
            Activate(*this);
    }

    // Builds the design the first time the container is placed.
    void AttachTo(Window *window, const QString &name, int index) override;
    void SetBounds(int left, int top, int width, int height) override;
    void OpenWithWindow() override;
    void CloseWithWindow() override;
    void WindowClosed() override;

    // Recomputes which part of the container takes the mouse; runs by itself whenever a control
    // of it is shown, hidden, moved or resized.
    void UpdateMask();

protected:
    // The container's own design values (its size), then its controls (BuildDesign).
    virtual void Layout() {}
    virtual void CreateControls() {}

private:
    class Watcher;
    void Register(std::shared_ptr<Control> control, const QString &name, int index) override;
    void Place(Control &control, Window *window, const QString &name, int index, bool show);
    void ApplyLocks(int oldWidth, int oldHeight);

    std::unique_ptr<Watcher> watcher_;
    bool built_ = false;
};

} // namespace fw
