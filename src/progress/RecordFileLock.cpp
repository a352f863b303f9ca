// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/RecordFileLock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace
{
/// Pause between two tries while another game holds the lock.
constexpr std::chrono::milliseconds RetryPause(5);
} // namespace

RecordFileLock::RecordFileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Read-only is enough for a lock, and lets a lock file another user made serve as well.
    // Non-blocking, so that a pipe in its place cannot hold the game up.
    m_descriptor = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (m_descriptor >= 0)
    {
        lock(deadline);
        if (m_held || m_busy)
            return;
        ::close(m_descriptor);
    }
    const std::filesystem::path folder = lockFile.parent_path().empty() ? "." : lockFile.parent_path();
    m_descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor >= 0)
        lock(deadline);
}

void RecordFileLock::lock(std::chrono::steady_clock::time_point deadline)
{
    while (!m_held)
    {
        if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)
            m_held = true;
        else if (errno == EINTR)
            continue;
        else if (errno != EWOULDBLOCK)
            return;
        else if (std::chrono::steady_clock::now() >= deadline)
        {
            m_busy = true;
            return;
        }
        else
            std::this_thread::sleep_for(RetryPause);
    }
}

RecordFileLock::~RecordFileLock()
{
    // Closing the only descriptor of the lock file releases the lock.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}
