/*
 * Keeps a table of uint32_t entries in an anonymous mapping rounded up to whole pages. resize maps
 * it the first time and later grows or shrinks it with mremap, which may move it, so data() must
 * be read again after every resize.
 */
#include "model/PositionTable.h"

#include <sys/mman.h>
#include <unistd.h>

namespace quireline {

namespace {
size_t pageRound(size_t bytes)
{
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}
} // namespace

PositionTable::~PositionTable()
{
    release();
}

void PositionTable::release()
{
    if (data_)
        munmap(data_, mapped_);
    data_ = nullptr;
    capacity_ = 0;
    mapped_ = 0;
}

bool PositionTable::resize(size_t capacityBytes)
{
    // A request for 0 bytes still maps one page. Example: with 4096-byte pages, 4001 bytes map
    // 8192, and a later request for 6000 bytes keeps the same mapping.
    const size_t wanted = pageRound(capacityBytes == 0 ? 1 : capacityBytes);
    if (wanted != mapped_) {
        void* p = data_ ? mremap(data_, mapped_, wanted, MREMAP_MAYMOVE)
                        : mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        data_ = static_cast<uint32_t*>(p);
        mapped_ = wanted;
    }
    // The requested byte count is recorded even when the mapping did not change size.
    capacity_ = capacityBytes;
    return true;
}

} // namespace quireline
