#pragma once
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "model/MappedMemory.h"

namespace quireline {

/// The private arena of a VariantCollection: item cells in blocks of fixed size, addressed by a
/// 32-bit index that stays valid while the cell lives. Freed cells are reused; release() drops
/// every block in one step (the owner destroys the live cells first).
///
/// Blocks are MappedMemory: only the pages cells were placed on become memory, so a large
/// block costs a small collection nothing.
template <typename Cell>
class CellPool {
public:
    static constexpr uint32_t kBlockBits = 14;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;
    static constexpr size_t kBlockBytes = sizeof(Cell) * kBlockSize;
    static_assert(alignof(Cell) <= 4096, "cells are placed on page-aligned blocks");

    CellPool() = default;
    ~CellPool() { release(); }
    CellPool(const CellPool&) = delete;
    CellPool& operator=(const CellPool&) = delete;

    /// A new default-constructed cell, or nothing when memory cannot be had.
    std::optional<uint32_t> allocate()
    {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (used_ == blocks_.size() * kBlockSize) {
                void* block = MappedMemory::map(kBlockBytes);
                if (!block)
                    return std::nullopt;
                try {
                    blocks_.push_back(static_cast<Cell*>(block));
                } catch (const std::bad_alloc&) {
                    MappedMemory::unmap(block, kBlockBytes);
                    return std::nullopt;
                }
            }
            index = used_++;
        }
        new (&(*this)[index]) Cell();
        return index;
    }

    /// Destroys a live cell and keeps its slot for reuse.
    void destroy(uint32_t index)
    {
        (*this)[index].~Cell();
        try {
            free_.push_back(index);
        } catch (const std::bad_alloc&) {
            // The slot is lost until release(); nothing else is affected.
        }
    }

    /// Frees every block; live cells must have been destroyed by the owner.
    void release()
    {
        for (Cell* block : blocks_)
            MappedMemory::unmap(block, kBlockBytes);
        blocks_.clear();
        blocks_.shrink_to_fit();
        free_.clear();
        free_.shrink_to_fit();
        used_ = 0;
    }

    Cell& operator[](uint32_t index) { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }
    const Cell& operator[](uint32_t index) const { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }

private:
    std::vector<Cell*> blocks_;
    std::vector<uint32_t> free_;
    uint32_t used_ = 0;
};

} // namespace quireline
