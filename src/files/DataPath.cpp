// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/DataPath.hpp"

#include <system_error>

namespace fs = std::filesystem;

namespace
{
/// Folder of the installed game's data (assets, default map, maps folder), relative to the folder
/// of the installed executable ("../share/games/quarantide"), as the install rules lay them out.
/// A plain constant, so that the asset directories may use it before the program starts.
constexpr const char* InstalledDataFolder = QUARANTIDE_INSTALLED_DATA;

/// Whether the folder has an "assets" folder, the mark of a data root.
bool holdsAssets(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder / "assets", error);
}
} // namespace

std::string dataPath(const std::string& relativePath)
{
    std::error_code error;
    const fs::path workingDirectory = fs::current_path(error);
    if (error)
        return relativePath;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return relativePath;
    return dataPath(relativePath, workingDirectory, executable);
}

std::string dataPath(const std::string& relativePath, const fs::path& workingDirectory, const fs::path& executable)
{
    if (holdsAssets(workingDirectory))
        return relativePath;
    const fs::path installed = (executable.parent_path() / InstalledDataFolder).lexically_normal();
    if (!holdsAssets(installed))
        return relativePath;
    // Joined as text, so that the trailing '/' of a folder such as "assets/textures/" stays.
    std::string root = installed.string();
    if (root.back() != '/')
        root += '/';
    return root + relativePath;
}
