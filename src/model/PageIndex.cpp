/*
 * Maps a page number to the 1-based store positions of its records, appended by add in recording
 * order.
 */
#include "model/PageIndex.h"

namespace quireline {

const std::vector<int32_t>& PageIndex::positions(int32_t page) const
{
    static const std::vector<int32_t> none;
    const auto it = pages_.find(page);
    return it == pages_.end() ? none : it->second;
}

} // namespace quireline
