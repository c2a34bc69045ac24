/*
 * Finds a holder's controls by name and index or by creation place, and closes them in creation
 * order before the holder's own close.
 */
#include "framework/controls/ControlList.h"

#include "framework/core/Exceptions.h"

namespace fw {

Control *ControlList::ControlNamed(const QString &name, int index) const
{
    for (const auto &control : controls_)
        if (control->Index() == index && control->Name().compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    return nullptr;
}

Control *ControlList::ControlAt(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw OutOfBoundsException(QStringLiteral("No control at %1 of %2").arg(index).arg(ControlCount()));
    return controls_[size_t(index)].get();
}

void ControlList::CloseControlsThen(const std::function<void()> &ownClose, std::exception_ptr &failure)
{
    // Must be called from inside a catch block, where current_exception still refers to the caught
    // failure.
    auto keepFirst = [&failure] {
        if (!failure)
            failure = std::current_exception();
    };
    // Walks a copy, so a close handler that changes the list cannot break the loop, and each
    // control stays alive until it ends.
    for (const auto &control : std::vector(controls_)) {
        try {
            control->CloseWithWindow();
        } catch (...) {
            keepFirst();
        }
    }
    try {
        ownClose();
    } catch (...) {
        keepFirst();
    }
}

} // namespace fw
