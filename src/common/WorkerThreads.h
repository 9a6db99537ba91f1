#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quireline {

/// A few threads of one's own that run tasks in the order given, started as tasks come.
///
/// Made of standard threads, mutexes and condition variables only: every hand-over between
/// threads is one that ThreadSanitizer sees, as Qt's thread pool (synchronised inside the
/// uninstrumented Qt library) is not. The destructor runs what is still queued, then joins.
class WorkerThreads {
public:
    explicit WorkerThreads(int count);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void run(std::function<void()> task);

private:
    void work();

    const size_t most_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace quireline
