#include "model/MappedMemory.h"

#include <cstdint>
#include <sys/mman.h>

namespace quireline {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;

// Large blocks are mapped in whole huge pages: a block that ended inside one would leave its
// last part on 4 KiB pages, with a page fault for each.
size_t mappedSize(size_t bytes)
{
    return bytes < kHugePage ? bytes : (bytes + kHugePage - 1) & ~(kHugePage - 1);
}
} // namespace

void* MappedMemory::map(size_t bytes, bool populate)
{
    if (bytes == 0)
        return nullptr;
    bytes = mappedSize(bytes);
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
    if (memory && bytes)
        munmap(memory, mappedSize(bytes));
}

} // namespace quireline
