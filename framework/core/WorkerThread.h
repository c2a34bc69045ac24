#pragma once
// A thread kept for a run of work: each piece handed to it runs there, one after another. A new
// thread for each piece would pay again for its stack and for what Qt keeps per thread (font
// engines and their glyphs), which on a small picture costs as much as the work.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace fw {

class WorkerThread {
public:
    WorkerThread();
    // Runs what was handed over and not yet run, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // A future that, like one of std::async, waits for its work when it goes: work that uses
    // the caller's locals never outlives them, however the caller's scope ends.
    template <class T> class Future : public std::future<T> {
    public:
        Future() = default;
        explicit Future(std::future<T> future) : std::future<T>(std::move(future)) {}
        Future(Future &&) noexcept = default;
        Future &operator=(Future &&other) noexcept
        {
            if (this != &other) {
                if (this->valid())
                    this->wait();
                std::future<T>::operator=(std::move(other));
            }
            return *this;
        }
        ~Future()
        {
            if (this->valid())
                this->wait();
        }
    };

    // Runs the work on the thread after what was handed over before it; its result, or the
    // exception it threw, comes through the future.
    template <class Work> auto Run(Work work) -> Future<std::invoke_result_t<Work &>>
    {
        using Result = std::invoke_result_t<Work &>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        Future<Result> result(task->get_future());
        Post([task] { (*task)(); });
        return result;
    }

private:
    void Post(std::function<void()> work);
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool ending_ = false;
    std::thread thread_; // last: it starts once the rest is ready
};

} // namespace fw
