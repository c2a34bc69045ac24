/*
 * Runs posted work on one thread, in the order posted. Post and the destructor change the shared
 * state under the mutex and then wake Loop, which sleeps while it has nothing to do.
 */
#include "framework/core/WorkerThread.h"

#include "framework/core/Threads.h"

namespace fw {

WorkerThread::WorkerThread() : thread_(StartThread([this] { Loop(); })) {}

WorkerThread::~WorkerThread()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WorkerThread::Post(std::function<void()> work)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerThread::Loop()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
            // Only an empty queue ends the loop, so work still queued when ending_ is set runs
            // before the join returns.
            if (queue_.empty())
                return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // A packaged task keeps its own exception for the future.
        work();
    }
}

} // namespace fw
