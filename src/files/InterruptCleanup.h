#pragma once
#include <QByteArray>

namespace quireline {

/// The files and folders a process removes should a signal stop it while they exist: the
/// partial files of the safe writer, the backups of a file set being replaced, a program's
/// private temporary folder.
///
/// Entries are added and dropped from any thread; removeAll() only calls unlink, rmdir and the
/// folder-reading system calls, so a signal handler may call it. (The library installs no
/// handler: the program owns its signals. The quireline tool installs one.)
class InterruptCleanup {
public:
    enum Kind { File, Folder };

    /// Keeps `path` for removal; the returned number drops it again (-1 when the path is too
    /// long to keep, or too many are kept).
    static int add(const QByteArray& path, Kind kind);
    /// Drops an entry from add() (nothing for -1).
    static void drop(int entry);
    /// Removes every file kept, then every folder kept with the files inside it. Safe in a
    /// signal handler.
    static void removeAll();
    /// How many entries are kept now.
    static int count();
};

} // namespace quireline
