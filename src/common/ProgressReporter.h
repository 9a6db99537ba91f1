#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace quireline {

/// What a long operation tells its listeners: it began, it moved on, it ended.
struct ProgressEvent {
    enum class Kind { Began, Advanced, Ended };
    Kind kind = Kind::Began;
    /// What runs, as a tagged interface text ("Please wait : Reading file@35"); listeners that
    /// show it look it up in the current language.
    QString title;
    /// The number of the page reached (from 1), or 0 before the first one.
    int64_t page = 0;
    /// Pages expected in all, or 0 when the operation cannot know.
    int64_t total = 0;
    /// Operations running, this one included (an operation may run inside another).
    int depth = 1;
};

/// The channel on which long operations (printing, loading text, laying out a report) report
/// their progress, and through which the user can ask them to stop. One channel per thread.
///
/// An operation holds a ProgressReporter::Task while it runs; its listeners (the wait window,
/// a host) hear when it begins, each page it reaches, and when it ends.
class ProgressReporter {
public:
    using Listener = std::function<void(const ProgressEvent&)>;
    /// Adds a listener; returns its id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);

    /// Asks the running operations to stop at their next step; ignored when none runs.
    static void requestCancel();
    /// Whether an operation runs now.
    static bool running();

    /// One long operation, from its construction to its destruction.
    class Task {
    public:
        explicit Task(const QString& title, int64_t total = 0);
        ~Task();
        Task(const Task&) = delete;
        Task& operator=(const Task&) = delete;

        /// The operation reached this page (from 1); listeners hear of each new page.
        void setPage(int64_t page);
        /// The pages expected in all, once the operation knows; told with the next page.
        void setTotal(int64_t total) { total_ = total; }
        /// Whether the user asked the operation to stop.
        bool cancelled() const;

    private:
        QString title_;
        int64_t total_;
        int64_t page_ = 0;
    };
};

} // namespace quireline
