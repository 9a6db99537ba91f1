#include "files/InterruptCleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quireline {

namespace {
// Entries live in blocks that are made when needed and never freed, so a signal handler can
// read them at any moment without locks: a slot's path is complete before its state says so.
constexpr int kBlockSlots = 64;
constexpr int kBlocks = 1024;  // 65536 entries at once: pages of a very long page-image set

enum SlotState : int { kFree = 0, kFilling = 1, kFile = 2, kFolder = 3 };

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};

struct Block {
    std::array<Slot, kBlockSlots> entries;
};

std::array<std::atomic<Block*>, kBlocks> blocks{};
std::mutex addMutex;

// Removes what a folder holds (one level: the folders the tool keeps are flat), then the
// folder. Only system calls, for the signal handler.
void removeFolder(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buffer[4096];
        for (;;) {
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (long at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                    ::unlinkat(fd, name, 0);
                at += entry->d_reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

template <typename Visit>
void forEachSlot(Visit visit)
{
    for (auto& block : blocks) {
        Block* b = block.load(std::memory_order_acquire);
        if (!b)
            return;
        for (Slot& slot : b->entries)
            visit(slot);
    }
}
} // namespace

int InterruptCleanup::add(const QByteArray& path, Kind kind)
{
    if (path.isEmpty() || path.size() >= PATH_MAX)
        return -1;
    std::lock_guard lock(addMutex);
    for (int b = 0; b < kBlocks; ++b) {
        Block* block = blocks[b].load(std::memory_order_acquire);
        if (!block) {
            block = new Block;
            blocks[b].store(block, std::memory_order_release);
        }
        for (int s = 0; s < kBlockSlots; ++s) {
            Slot& slot = block->entries[s];
            if (slot.state.load(std::memory_order_acquire) != kFree)
                continue;
            slot.state.store(kFilling, std::memory_order_relaxed);
            std::memcpy(slot.path, path.constData(), size_t(path.size()));
            slot.path[path.size()] = '\0';
            slot.state.store(kind == Folder ? kFolder : kFile, std::memory_order_release);
            return b * kBlockSlots + s;
        }
    }
    return -1;
}

void InterruptCleanup::drop(int entry)
{
    if (entry < 0 || entry >= kBlocks * kBlockSlots)
        return;
    Block* block = blocks[entry / kBlockSlots].load(std::memory_order_acquire);
    if (block)
        block->entries[entry % kBlockSlots].state.store(kFree, std::memory_order_release);
}

void InterruptCleanup::removeAll()
{
    forEachSlot([](Slot& slot) {
        if (slot.state.load(std::memory_order_acquire) == kFile)
            ::unlink(slot.path);
    });
    forEachSlot([](Slot& slot) {
        if (slot.state.load(std::memory_order_acquire) == kFolder)
            removeFolder(slot.path);
    });
}

int InterruptCleanup::count()
{
    int kept = 0;
    forEachSlot([&kept](Slot& slot) {
        const int state = slot.state.load(std::memory_order_acquire);
        kept += state == kFile || state == kFolder;
    });
    return kept;
}

} // namespace quireline
