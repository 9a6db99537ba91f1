/*
 * Keeps, per thread, the listeners of long operations, a count of nested running operations and a
 * cancel flag. Each Task raises the count when built and lowers it when destroyed, telling every
 * listener at each step. A cancel request sets the flag only while an operation runs, and the flag
 * lasts until the outermost Task ends, so inner and outer operations all see it.
 */
#include "common/ProgressReporter.h"

#include <utility>
#include <vector>

namespace quireline {

namespace {
struct ProgressChannel {
    std::vector<std::pair<int, ProgressReporter::Listener>> listeners;
    int nextId = 1;
    int depth = 0;           // operations running
    bool cancelled = false;  // asked to stop; cleared when the outermost operation ends
};

ProgressChannel& progressChannel()
{
    // thread_local: a Task or requestCancel on another thread shares neither listeners, depth nor
    // the cancel flag with this one.
    static thread_local ProgressChannel c;
    return c;
}

void tell(const ProgressEvent& event)
{
    // A copy: a listener may add or remove listeners while it is called.
    const auto listeners = progressChannel().listeners;
    for (const auto& [id, listener] : listeners)
        listener(event);
}
} // namespace

int ProgressReporter::addListener(Listener listener)
{
    ProgressChannel& c = progressChannel();
    c.listeners.emplace_back(c.nextId, std::move(listener));
    // Ids rise by one per call on this thread, so removing an old id never removes a later
    // listener.
    return c.nextId++;
}

void ProgressReporter::removeListener(int id)
{
    std::erase_if(progressChannel().listeners, [id](const auto& entry) { return entry.first == id; });
}

void ProgressReporter::requestCancel()
{
    if (progressChannel().depth > 0)
        progressChannel().cancelled = true;
}

bool ProgressReporter::running()
{
    return progressChannel().depth > 0;
}

ProgressReporter::Task::Task(const QString& title, int64_t total) : title_(title), total_(total)
{
    ProgressChannel& c = progressChannel();
    ++c.depth;
    // Depth is raised before Began is told, so the event counts this operation: 1 for an outermost
    // one, 2 for one running inside another.
    tell(ProgressEvent{ProgressEvent::Kind::Began, title_, 0, total_, c.depth});
}

ProgressReporter::Task::~Task()
{
    ProgressChannel& c = progressChannel();
    // Ended is told before the depth drops, so it carries the same depth as the matching Began.
    tell(ProgressEvent{ProgressEvent::Kind::Ended, title_, page_, total_, c.depth});
    if (--c.depth == 0)
        c.cancelled = false;
}

void ProgressReporter::Task::setPage(int64_t page)
{
    // A repeated page tells nothing; since setTotal tells nothing either, a new total reaches
    // listeners only with the next different page.
    if (page == page_)
        return;
    page_ = page;
    tell(ProgressEvent{ProgressEvent::Kind::Advanced, title_, page_, total_, progressChannel().depth});
}

bool ProgressReporter::Task::cancelled() const
{
    return progressChannel().cancelled;
}

} // namespace quireline
