#pragma once
#include <cstddef>

namespace quireline {

/// Zero-filled anonymous memory for the large tables of the record store. Pages become memory
/// only when written, and blocks of 2 MiB or more are placed on huge-page boundaries and ask
/// for huge pages, which spares a page fault per 4 KiB as a document grows. Blocks of 1 MiB or
/// more that are let go are kept (up to 128 MiB in all) and given again, zeroed, to the next
/// request of their size, so that the next document writes memory the process already has.
class MappedMemory {
public:
    /// bytes of zeroed memory, or nullptr when none can be had. With `populate` every page is
    /// made memory at once, for a block that is known to fill: one call instead of a page fault
    /// per 4 KiB, which costs most on virtual machines.
    static void* map(size_t bytes, bool populate = false);
    static void unmap(void* memory, size_t bytes);
};

} // namespace quireline
