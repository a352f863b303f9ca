// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ErrorLineBuffer.hpp"

// Sorts text from several threads into whole lines: overflow() and xsputn() take the mutex and
// call take(), which gathers text per thread and hands each finished line to passOn(), where the
// limit is counted.
ErrorLineBuffer::ErrorLineBuffer(std::ostream& target, std::size_t lineLimit) : m_target(target), m_lineLimit(lineLimit)
{
}

ErrorLineBuffer::~ErrorLineBuffer()
{
    // No lock is taken here, so no thread may still be writing.
    for (const auto& [thread, line] : m_unfinished)
        passOn(line);
}

ErrorLineBuffer::int_type ErrorLineBuffer::overflow(int_type character)
{
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    const char text = traits_type::to_char_type(character);
    const std::lock_guard<std::mutex> lock(m_mutex);
    take(&text, 1);
    return character;
}

std::streamsize ErrorLineBuffer::xsputn(const char* text, std::streamsize count)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    take(text, static_cast<std::size_t>(count));
    return count;
}

void ErrorLineBuffer::take(const char* text, std::size_t count)
{
    std::string& line = m_unfinished[std::this_thread::get_id()];
    for (std::size_t i = 0; i < count; ++i)
    {
        line += text[i];
        if (text[i] == '\n')
        {
            passOn(line);
            line.clear();
        }
    }
    // Erased when empty, so a thread that ends between lines leaves no entry.
    if (line.empty())
        m_unfinished.erase(std::this_thread::get_id());
}

void ErrorLineBuffer::passOn(const std::string& line)
{
    ++m_lines;
    if (m_lines <= m_lineLimit)
        m_target << line << std::flush;
    else if (m_lines == m_lineLimit + 1)
        m_target << DroppedErrorsNote << std::endl;
}
