/*
 * Records once, in the constructor, every whitespace-free span longer than the minimum. inside()
 * then walks these spans with a cursor that only moves forward, so increasing queries cost linear
 * time overall. Index `length` acts as a final space, so a run at the end is kept.
 */
#include "rendering/UnbrokenRuns.h"

namespace quireline {

UnbrokenRuns::UnbrokenRuns(const QString& text, int minimum)
    : minimum_(minimum)
{
    const int length = int(text.size());
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && !text.at(i).isSpace())
            continue;
        if (i - start > minimum)
            runs_.push_back(Run{start, i});
        start = i + 1;
    }
}

bool UnbrokenRuns::inside(int position)
{
    while (next_ < runs_.size() && runs_[next_].end <= position)
        ++next_;
    return next_ < runs_.size() && runs_[next_].start < position && runs_[next_].end - position > minimum_;
}

} // namespace quireline
