#pragma once
// Long work runs on other threads while the interface thread runs events, so that a window
// answers, drops included, at any time: the one way the program waits for such work.
#include "framework/controls/Application.h"

#include <chrono>
#include <future>

namespace fw {

// How long the interface thread waits on the work between two runs of events.
inline constexpr std::chrono::milliseconds EventTurn{5};

// Runs events, at least once, until `readyWithin(turn)` (which waits for the work at most that
// long) says the work is done, or `stop()` holds (asked after every run of events: the events may
// have closed the window the work is for). True when the work is done.
template <class ReadyWithin, class Stop> bool RunEventsUntil(ReadyWithin readyWithin, Stop stop)
{
    for (;;) {
        Application::Instance().DoEvents();
        if (stop())
            return readyWithin(std::chrono::milliseconds(0));
        if (readyWithin(EventTurn))
            return true;
    }
}

template <class T, class Stop> bool RunEventsUntilReady(const std::future<T> &work, Stop stop)
{
    return RunEventsUntil([&](auto turn) { return work.wait_for(turn) == std::future_status::ready; }, stop);
}

} // namespace fw
