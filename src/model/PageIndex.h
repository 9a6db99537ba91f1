#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quireline {

/// The store positions of each page's records, in recording order: what the page's store keys
/// ("page/n") name, found without trying a key for every record of the document, so drawing a
/// page costs only that page's records.
class PageIndex {
public:
    void add(int32_t page, int32_t position) { pages_[page].push_back(position); }
    /// The positions (1-based) of a page's records; empty for a page without records.
    const std::vector<int32_t>& positions(int32_t page) const;
    void clear() { pages_.clear(); }

private:
    std::unordered_map<int32_t, std::vector<int32_t>> pages_;
};

} // namespace quireline
