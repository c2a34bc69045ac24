#include "framework/controls/ControlList.h"

namespace fw {

Control *ControlList::ControlNamed(const QString &name, int index) const
{
    for (const auto &control : controls_)
        if (control->Index() == index && control->Name().compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    return nullptr;
}

void ControlList::CloseControlsThen(const std::function<void()> &ownClose, std::exception_ptr &failure)
{
    auto keepFirst = [&failure] {
        if (!failure)
            failure = std::current_exception();
    };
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
