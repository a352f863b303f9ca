// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>

/// An exclusive lock on a lock file beside the record file, held from construction to
/// destruction, so that games saving at the same time take turns: each reads, merges and
/// writes the record file while no other does. The lock file is created when missing and never
/// removed; the lock goes with the process, so a game killed while saving holds nothing.
class RecordFileLock
{
public:
    /// Takes the lock, waiting at most the given time for another game to release it.
    RecordFileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait);

    /// Releases the lock.
    ~RecordFileLock();

    RecordFileLock(const RecordFileLock&) = delete;
    RecordFileLock& operator=(const RecordFileLock&) = delete;

    /// True when the lock was taken: the lock file could be opened and no other game kept it
    /// locked for the whole wait.
    bool held() const { return m_held; }

private:
    int m_descriptor = -1; ///< The open lock file, or -1
    bool m_held = false;   ///< The lock is ours
};
