#include "framework/controls/KeptFailures.h"

#include "framework/controls/Dispatch.h"

#include <exception>
#include <utility>

namespace fw {
namespace {
KeptFailures *&Innermost()
{
    static KeptFailures *keeper = nullptr;
    return keeper;
}
} // namespace

KeptFailures::KeptFailures() : outer_(std::exchange(Innermost(), this)), unwinding_(std::uncaught_exceptions()) {}

KeptFailures::~KeptFailures()
{
    Innermost() = outer_;
    // Never dropped: what the work did not raise still reaches the recovery, unless a failure
    // of the work's own is on its way there.
    if (first_ && std::uncaught_exceptions() == unwinding_)
        ReportUnhandled(std::exchange(first_, nullptr));
}

std::exception_ptr KeptFailures::Take() { return std::exchange(first_, nullptr); }

KeptFailures *KeptFailures::Current() { return Innermost(); }

void KeptFailures::Keep(std::exception_ptr error)
{
    if (!first_)
        first_ = std::move(error);
}

} // namespace fw
