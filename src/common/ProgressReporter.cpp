#include "common/ProgressReporter.h"

#include <utility>
#include <vector>

namespace quireline {

namespace {
struct Channel {
    std::vector<std::pair<int, ProgressReporter::Listener>> listeners;
    int nextId = 1;
    int depth = 0;           // operations running
    bool cancelled = false;  // asked to stop; cleared when the outermost operation ends
};

Channel& channel()
{
    static thread_local Channel c;
    return c;
}

void tell(const ProgressEvent& event)
{
    // A copy: a listener may add or remove listeners while it is called.
    const auto listeners = channel().listeners;
    for (const auto& [id, listener] : listeners)
        listener(event);
}
} // namespace

int ProgressReporter::addListener(Listener listener)
{
    Channel& c = channel();
    c.listeners.emplace_back(c.nextId, std::move(listener));
    return c.nextId++;
}

void ProgressReporter::removeListener(int id)
{
    std::erase_if(channel().listeners, [id](const auto& entry) { return entry.first == id; });
}

void ProgressReporter::requestCancel()
{
    if (channel().depth > 0)
        channel().cancelled = true;
}

bool ProgressReporter::running()
{
    return channel().depth > 0;
}

ProgressReporter::Task::Task(const QString& title, int64_t total) : title_(title), total_(total)
{
    Channel& c = channel();
    ++c.depth;
    tell(ProgressEvent{ProgressEvent::Kind::Began, title_, 0, total_, c.depth});
}

ProgressReporter::Task::~Task()
{
    Channel& c = channel();
    tell(ProgressEvent{ProgressEvent::Kind::Ended, title_, page_, total_, c.depth});
    if (--c.depth == 0)
        c.cancelled = false;
}

void ProgressReporter::Task::setPage(int64_t page)
{
    if (page == page_)
        return;
    page_ = page;
    tell(ProgressEvent{ProgressEvent::Kind::Advanced, title_, page_, total_, channel().depth});
}

bool ProgressReporter::Task::cancelled() const
{
    return channel().cancelled;
}

} // namespace quireline
