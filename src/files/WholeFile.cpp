// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/WholeFile.hpp"

#include "files/RegularFile.hpp"
#include "files/WriteAll.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// Reads a bounded start of a file and replaces files whole. Reading gathers chunks until the limit
// or the file's end; writing fills a temporary file that takes the real name only after every
// earlier step has succeeded.
std::optional<std::string> readFileStart(const std::filesystem::path& file, std::uintmax_t maxBytes)
{
    if (!isRegularFile(file.string()))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    char buffer[1 << 14];
    while (text.size() < maxBytes && in)
    {
        in.read(buffer, static_cast<std::streamsize>(std::min<std::uintmax_t>(sizeof buffer, maxBytes - text.size())));
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the file's end sets only the end and fail bits, so a short file still counts as
    // read.
    if (in.bad())
        return std::nullopt;
    return text;
}

bool writeWholeFile(const std::filesystem::path& file, const std::string& text, mode_t mode, bool durable)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return false;

    // Beside the file, hence on the same file system, which rename needs to replace it in one
    // step.
    std::string temporary = file.string() + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool written =
        writeAll(descriptor, text) && ::fchmod(descriptor, mode) == 0 && (!durable || ::fsync(descriptor) == 0);
    // Close comes first in the expression, so the descriptor is released even after a failed
    // write.
    written = ::close(descriptor) == 0 && written;
    written = written && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}
