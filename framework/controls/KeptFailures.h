#pragma once
// Work that runs events while it waits (a batch) can keep the failures of what those events run,
// instead of having the application's recovery replace its window under it: the work raises the
// first failure itself where it can end cleanly, and it then goes the way of the work's own
// failures.
#include <exception>

namespace fw {

class KeptFailures {
public:
    // From now on failures that no handler absorbs are kept here (the innermost keeper takes them).
    KeptFailures();
    // Failures go where they went before; one kept and not raised is given to the application
    // (unless another failure is leaving the work: that one goes there).
    ~KeptFailures();
    KeptFailures(const KeptFailures &) = delete;
    KeptFailures &operator=(const KeptFailures &) = delete;

    // Takes the first failure kept, or none: raising it is the caller's now. Later ones are only
    // logged: the first ends the work.
    std::exception_ptr Take();

    // The keeper that takes failures now; nil when the application's recovery does.
    static KeptFailures *Current();
    void Keep(std::exception_ptr error);

private:
    KeptFailures *outer_;
    int unwinding_;
    std::exception_ptr first_;
};

} // namespace fw
