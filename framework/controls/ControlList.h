#pragma once
// What a window and a container control share: their controls in design (creation) order,
// found by name and index, added by the holder's own registration, and closed together.
#include "framework/controls/Control.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

class ControlList {
public:
    virtual ~ControlList() = default;

    const std::vector<std::shared_ptr<Control>> &Controls() const { return controls_; }
    int ControlCount() const { return int(controls_.size()); }
    // The control at a place in creation order; OutOfBoundsException outside 0 .. ControlCount() - 1.
    Control *ControlAt(int index) const;
    Control *ControlNamed(const QString &name, int index = NoIndex) const;
    template <class C> C *Find(const QString &name, int index = NoIndex) const
    {
        return dynamic_cast<C *>(ControlNamed(name, index));
    }
    // Registers a control under its name (and index) and places its widget in the holder.
    template <class C> C *Add(std::shared_ptr<C> control, const QString &name, int index = NoIndex)
    {
        C *raw = control.get();
        Register(std::move(control), name, index);
        return raw;
    }

protected:
    virtual void Register(std::shared_ptr<Control> control, const QString &name, int index) = 0;
    // Closes every control, then runs the holder's own close; each runs even when an earlier
    // one fails, and the first failure is kept in failure for the caller to pass on.
    void CloseControlsThen(const std::function<void()> &ownClose, std::exception_ptr &failure);

    std::vector<std::shared_ptr<Control>> controls_;
};

} // namespace fw
