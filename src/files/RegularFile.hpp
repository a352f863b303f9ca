// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <system_error>

/// Whether the path names a regular file, after following symbolic links.
///
/// Every file the game reads (the maps and the assets) is checked with this before it is opened:
/// opening a named pipe waits for a writer that never comes, and a folder or a device opens but
/// never reads as the file its name promises. Anything but a regular file is refused as a file
/// that cannot be loaded, before any attempt to open it.
inline bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
