/*
 * Runs queued tasks in order on at most most_ threads, started lazily. A new thread is started
 * only when no worker is idle; otherwise a waiting worker is woken. Workers share the queue, the
 * idle count and the stopping flag under one mutex.
 */
#include "common/WorkerThreads.h"

#include <algorithm>

namespace quireline {

// A count below 1 still allows one thread.
WorkerThreads::WorkerThreads(int count) : most_(size_t(std::max(1, count))) {}

WorkerThreads::~WorkerThreads()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerThreads::run(std::function<void()> task)
{
    std::unique_lock lock(mutex_);
    tasks_.push_back(std::move(task));
    if (idle_ == 0 && threads_.size() < most_) {
        // The lock is still held, so the new thread first waits for it and then finds this task in
        // the queue; no wake-up is needed.
        threads_.emplace_back([this] { work(); });
        return;
    }
    lock.unlock();
    wake_.notify_one();
}

void WorkerThreads::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // A worker returns only once the queue is empty, so tasks queued before destruction still
        // run.
        if (tasks_.empty()) {
            if (stopping_)
                return;
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            --idle_;
            continue;
        }
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Unlocked while the task runs, so run and other workers are not blocked by it.
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace quireline
