// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

/// A named pipe (FIFO) holding a text, with its writing end kept open: a reader that opens it
/// gets the text at once, and then waits for more that never comes. A reader that reads no more
/// than the text takes it as a file; a reader that wants the end of the file hangs. Removed
/// again when the object goes.
class NamedPipe
{
public:
    /// Makes the pipe at the path and puts the text into it (at most a pipe's buffer, 64 KiB).
    NamedPipe(std::string path, const std::string& text) : m_path(std::move(path))
    {
        if (mkfifo(m_path.c_str(), 0644) != 0)
            throw std::runtime_error("cannot make the pipe " + m_path);
        // A writer can open a pipe without waiting only once a reader has it open.
        m_reader = open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        m_writer = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (m_reader < 0 || m_writer < 0 ||
            write(m_writer, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("cannot fill the pipe " + m_path);
    }

    ~NamedPipe()
    {
        close(m_writer);
        close(m_reader);
        unlink(m_path.c_str());
    }

    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    /// Where the pipe lies.
    const std::string& path() const { return m_path; }

private:
    std::string m_path; ///< Where the pipe lies
    int m_reader = -1;  ///< A reading end, so that the writing end could open
    int m_writer = -1;  ///< The writing end, kept open
};
