#pragma once
#include <cstddef>
#include <cstdint>

namespace quireline {

/// The contiguous table of item references behind a VariantCollection, sized in bytes.
///
/// The collection grows and shrinks it in fixed steps, so its storage is an anonymous mapping
/// that mremap can extend without copying: a table of ten million positions grows in thousands
/// of small steps at the cost of page-table updates, not of moving the whole table each time.
class PositionTable {
public:
    PositionTable() = default;
    ~PositionTable();
    PositionTable(const PositionTable&) = delete;
    PositionTable& operator=(const PositionTable&) = delete;

    /// Sets the capacity (in bytes), keeping the entries that still fit.
    /// Returns false, leaving the table as it was, when memory cannot be had.
    bool resize(size_t capacityBytes);
    void release();

    size_t capacityBytes() const { return capacity_; }
    uint32_t* data() { return data_; }
    const uint32_t* data() const { return data_; }

private:
    uint32_t* data_ = nullptr;
    size_t capacity_ = 0;  // as the collection counts it
    size_t mapped_ = 0;    // whole pages actually mapped
};

} // namespace quireline
