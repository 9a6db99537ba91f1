// Worker threads of the library's own: every task given runs once, one thread keeps the order
// given, and what is still queued when they go is run before they are joined.
#include "common/WorkerThreads.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

using namespace quireline;

TEST(WorkerThreadsTest, OneThreadRunsEveryTaskInTheOrderGiven)
{
    std::vector<int> order;
    std::mutex mutex;
    {
        WorkerThreads workers(1);
        for (int i = 0; i < 200; ++i)
            workers.run([&, i] {
                std::lock_guard lock(mutex);
                order.push_back(i);
            });
    }  // queued tasks still run before the thread is joined
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[size_t(i)], i);
}

TEST(WorkerThreadsTest, SeveralThreadsRunTasksAtOnceAndEachOnce)
{
    std::atomic<int> runs{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> waiting{0};
    {
        WorkerThreads workers(3);
        // Three tasks that wait for each other can only finish on three threads at once.
        for (int i = 0; i < 3; ++i)
            workers.run([&] {
                if (++waiting == 3)
                    release.set_value();
                EXPECT_EQ(released.wait_for(std::chrono::seconds(10)), std::future_status::ready);
                ++runs;
            });
        for (int i = 0; i < 1000; ++i)
            workers.run([&] { ++runs; });
    }
    EXPECT_EQ(runs.load(), 1003);
}
