#include "model/MappedMemory.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace quireline {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;

// Large blocks are mapped in whole huge pages: a block that ended inside one would leave its
// last part on 4 KiB pages, with a page fault for each.
size_t mappedSize(size_t bytes)
{
    return bytes < kHugePage ? bytes : (bytes + kHugePage - 1) & ~(kHugePage - 1);
}
// Blocks of 1 MiB or more that are let go are kept (up to 128 MiB in all) and given again,
// zeroed, to the next request of their size: a document loaded or recorded after another writes
// memory the process already has, instead of new pages that each cost a fault (and on a virtual
// machine a trip to the host).
constexpr size_t kKeptFrom = size_t(1) << 20;
constexpr size_t kKeptMost = size_t(128) << 20;

// Blocks let go, kept for the next documents (any thread's).
class KeptBlocks {
public:
    void* take(size_t bytes)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = 0; i < blocks_.size(); ++i) {
            if (blocks_[i].bytes == bytes) {
                void* memory = blocks_[i].memory;
                blocks_[i] = blocks_.back();
                blocks_.pop_back();
                total_ -= bytes;
                return memory;
            }
        }
        return nullptr;
    }
    bool keep(void* memory, size_t bytes)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (total_ + bytes > kKeptMost)
            return false;
        try {
            blocks_.push_back(Block{memory, bytes});
        } catch (const std::bad_alloc&) {
            return false;
        }
        total_ += bytes;
        return true;
    }
private:
    struct Block {
        void* memory;
        size_t bytes;
    };
    std::mutex mutex_;
    std::vector<Block> blocks_;
    size_t total_ = 0;
};

KeptBlocks& kept()
{
    static KeptBlocks* blocks = new KeptBlocks;  // never destroyed: blocks may be let go at exit
    return *blocks;
}
} // namespace

void* MappedMemory::map(size_t bytes, bool populate)
{
    if (bytes == 0)
        return nullptr;
    bytes = mappedSize(bytes);
    if (bytes >= kKeptFrom) {
        if (void* memory = kept().take(bytes)) {
            std::memset(memory, 0, bytes);
            return memory;
        }
    }
    if (bytes < kHugePage) {
        const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0);
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = start + bytes + kHugePage;
    if (aligned > start)
        munmap(raw, aligned - start);
    if (end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void MappedMemory::unmap(void* memory, size_t bytes)
{
    if (!memory || !bytes)
        return;
    bytes = mappedSize(bytes);
    if (bytes >= kKeptFrom && kept().keep(memory, bytes))
        return;
    munmap(memory, bytes);
}



} // namespace quireline
