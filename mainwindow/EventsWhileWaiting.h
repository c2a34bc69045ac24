#pragma once
// A batch's long steps (decoding, encoding, stamping) run on other threads; the interface thread
// runs events while it waits for them, so the window answers, drops included, at any time.
#include "framework/controls/Application.h"

#include <chrono>
#include <future>

namespace EventsWhileWaiting {

// How long the interface thread waits on a step between two runs of events.
inline constexpr std::chrono::milliseconds Turn{5};

// Runs events until `done()` holds (asked again after every run of events, since an event may
// change what is waited for) or `ready(turn)`, which waits for the step at most that long.
template <class Done, class ReadyWithin> void RunEventsUntil(Done done, ReadyWithin ready)
{
    while (!done() && !ready(Turn))
        fw::Application::Instance().DoEvents();
}

template <class T> void RunEventsUntilReady(const std::future<T> &step)
{
    while (step.wait_for(Turn) != std::future_status::ready)
        fw::Application::Instance().DoEvents();
}

} // namespace EventsWhileWaiting
