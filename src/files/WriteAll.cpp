// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/WriteAll.hpp"

#include <cerrno>
#include <unistd.h>

// Loops over write until the whole text is out, counting the bytes taken; an empty text succeeds
// without a call.
bool writeAll(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // After 3 of 10 bytes, the next pass offers the remaining 7.
        done += static_cast<std::size_t>(written);
    }
    return true;
}
