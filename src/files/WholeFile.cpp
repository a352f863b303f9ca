// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/WholeFile.hpp"

#include "files/RegularFile.hpp"
#include "files/WriteAll.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes)
{
    if (!isRegularFile(file.string()))
        return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || text.size() > maxBytes)
        return std::nullopt;
    return text;
}

bool writeWholeFile(const std::filesystem::path& file, const std::string& text, mode_t mode)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return false;

    std::string temporary = file.string() + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool written = writeAll(descriptor, text) && ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    written = written && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}
