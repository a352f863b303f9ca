// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>

/// An exclusive lock on a lock file beside the record file, held from construction to
/// destruction, so that games saving at the same time take turns: each reads, merges and
/// writes the record file while no other does. The lock file is created when missing and never
/// removed; the lock goes with the process, so a game killed while saving holds nothing.
///
/// A lock file that cannot be opened (a folder in its place, a symbolic link that leads nowhere
/// or round in a loop) cannot stop the records being saved: the folder holding it is locked
/// instead, which every game finding the lock file so does alike.
class RecordFileLock
{
public:
    /// Takes the lock, waiting at most the given time for another game to release it.
    RecordFileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait);

    /// Releases the lock.
    ~RecordFileLock();

    RecordFileLock(const RecordFileLock&) = delete;
    RecordFileLock& operator=(const RecordFileLock&) = delete;

    /// True when the lock was taken: no other game kept it locked for the whole wait, and the
    /// lock file or its folder could be opened.
    bool held() const { return m_held; }

    /// True when the lock was not taken because another game kept it for the whole wait.
    bool busy() const { return m_busy; }

private:
    /// Tries to lock the open file until the deadline.
    void lock(std::chrono::steady_clock::time_point deadline);

    int m_descriptor = -1; ///< The open lock file (or its folder), or -1
    bool m_held = false;   ///< The lock is ours
    bool m_busy = false;   ///< Another game held it for the whole wait
};
