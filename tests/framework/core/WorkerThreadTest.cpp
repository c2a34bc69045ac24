#include "framework/core/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

// Work runs on one thread, in the order handed over, and its result or its exception comes back.
TEST(WorkerThread, RunsWorkInOrderOnOneThreadAndPassesOnItsOutcome)
{
    fw::WorkerThread worker;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::vector<fw::WorkerThread::Future<void>> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(worker.Run([&order, &threads, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        }));
    auto answer = worker.Run([] { return 42; });
    auto failing = worker.Run([]() -> int { throw std::runtime_error("cannot"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const std::thread::id &id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

// Work that uses the caller's locals must end before they go, however the caller's scope ends:
// its future waits when it goes, and the thread finishes what it was handed before it ends.
TEST(WorkerThread, NoWorkOutlivesItsFutureOrItsThread)
{
    std::atomic<bool> done = false;
    fw::WorkerThread worker;
    {
        const auto slow = worker.Run([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            done = true;
        });
    }
    EXPECT_TRUE(done);

    std::atomic<int> ran = 0;
    std::vector<fw::WorkerThread::Future<void>> runs; // they outlive the thread: only it can wait
    {
        fw::WorkerThread ending;
        for (int i = 0; i < 3; ++i)
            runs.push_back(ending.Run([&ran] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ++ran;
            }));
    }
    EXPECT_EQ(ran, 3);
}
