#pragma once
// Every thread of ours starts here and is counted while its work runs, so that a test can tell
// that a step leaves none of ours running; the process's own list also holds Qt's threads, and
// threads that have ended but are not yet gone from it.
#include <atomic>
#include <thread>
#include <utility>

namespace fw {

namespace detail {
inline std::atomic<int> runningThreads = 0;
}

// A thread running `body`, counted from before it starts until `body` returns.
template <class Body> std::thread StartThread(Body body)
{
    ++detail::runningThreads;
    try {
        return std::thread([body = std::move(body)]() mutable {
            struct Ended {
                ~Ended() { --detail::runningThreads; }
            } ended;
            body();
        });
    } catch (...) {
        --detail::runningThreads;
        throw;
    }
}

// Threads of ours whose work has not returned.
inline int RunningThreads() { return detail::runningThreads.load(); }

} // namespace fw
