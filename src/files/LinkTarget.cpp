// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/LinkTarget.hpp"

#include <system_error>

namespace
{
/// Longest chain of symbolic links followed.
constexpr int MaxLinks = 40;
} // namespace

// Follows one link per pass, up to 40; a missing file is no link, so it ends the chain and is
// returned.
std::optional<std::filesystem::path> linkTarget(std::filesystem::path path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (int links = 0; links <= MaxLinks; ++links)
    {
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        // A relative target counts from the link's own folder: "/a/b" pointing to "c" gives
        // "/a/c".
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}
