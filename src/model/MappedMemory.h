#pragma once
#include <cstddef>

namespace quireline {

/// Zero-filled anonymous memory for the large tables of the record store. Pages become memory
/// only when written, and blocks of 2 MiB or more are placed on huge-page boundaries and ask
/// for huge pages, which spares a page fault per 4 KiB as a document grows.
class MappedMemory {
public:
    /// bytes of zeroed memory, or nullptr when none can be had.
    static void* map(size_t bytes);
    static void unmap(void* memory, size_t bytes);
};

} // namespace quireline
