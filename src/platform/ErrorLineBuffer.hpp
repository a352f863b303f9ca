// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

/// Lines of SFML's messages passed on in a run: room for its usual warnings about the window's
/// context and for the first report of a failure, which a broken device repeats without end.
constexpr std::size_t PassedErrorLines = 20;

/// The line that follows the last one passed on, when more come.
constexpr const char* DroppedErrorsNote = "(Further messages from SFML are dropped.)";

/// Stream buffer for SFML's error stream, which the music's thread writes as well as the main
/// thread. Each thread's text is gathered into lines, and whole lines go on to the target one at
/// a time: the first few, then one note that the rest are dropped.
class ErrorLineBuffer : public std::streambuf
{
public:
    /// Passes at most lineLimit lines on to the target.
    ErrorLineBuffer(std::ostream& target, std::size_t lineLimit);

    /// Passes on the text of lines left unfinished, as far as the limit allows.
    ~ErrorLineBuffer() override;

    ErrorLineBuffer(const ErrorLineBuffer&) = delete;
    ErrorLineBuffer& operator=(const ErrorLineBuffer&) = delete;

protected:
    /// Takes one character: the buffer keeps no put area, so every character comes here or to
    /// xsputn, under the lock.
    int_type overflow(int_type character) override;

    /// Takes a run of characters.
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    /// Adds text to the calling thread's line, passing each line it completes on. Needs the lock.
    void take(const char* text, std::size_t count);

    /// Passes one line on while the limit allows, then the note once. Needs the lock.
    void passOn(const std::string& line);

    std::mutex m_mutex;                                  ///< One writer at a time
    std::ostream& m_target;                              ///< Where the lines go
    std::size_t m_lineLimit;                             ///< Lines passed on at most
    std::size_t m_lines = 0;                             ///< Lines completed so far
    std::map<std::thread::id, std::string> m_unfinished; ///< Each thread's line so far
};
