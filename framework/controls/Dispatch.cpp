/*
 * Runs program code inside a catch-all, so that what it throws is reported here and the caller
 * carries on normally.
 */
#include "framework/controls/Dispatch.h"

#include "framework/controls/Application.h"

namespace fw {

void Dispatch(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        // current_exception keeps the thrown object with its type, which catch (...) alone does
        // not give.
        ReportUnhandled(std::current_exception());
    }
}

bool DispatchBool(const std::function<bool()> &handler, bool fallback)
{
    try {
        return handler();
    } catch (...) {
        ReportUnhandled(std::current_exception());
        return fallback;
    }
}

void ReportUnhandled(std::exception_ptr error)
{
    if (Application *app = Application::Current())
        app->HandleUnhandled(error);
    else
        VisitException(error, [](const RuntimeException &e) { Application::LastResort(e); });
}

} // namespace fw
