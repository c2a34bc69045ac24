#pragma once
// Every call from Qt into program code (event handlers, timer actions, menu handlers, paints)
// runs through Dispatch: an exception never crosses a Qt frame, it goes to the application's
// UnhandledException event instead.
#include <exception>
#include <functional>

namespace fw {

void Dispatch(const std::function<void()> &handler);
// For handlers that answer: the answer, or the fallback when the handler failed.
bool DispatchBool(const std::function<bool()> &handler, bool fallback = false);

// Hands a caught exception to the application (or to the last resort when there is none).
void ReportUnhandled(std::exception_ptr error);

} // namespace fw
