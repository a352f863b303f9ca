// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>

/// The path to open for a data file or folder named relative to the game's data root
/// ("assets/textures/", "TileMap.txt", "maps/"), for the running game: see the overload below,
/// with the current working directory and the executable found through /proc/self/exe.
std::string dataPath(const std::string& relativePath);

/// The path to open for a data file or folder named relative to the game's data root.
///
/// A working directory with an "assets" folder is the data root and the path is returned
/// unchanged, so a game started from a source tree reads its own files. Otherwise, if the
/// installed data folder beside the executable has an "assets" folder, the path under that
/// folder is returned; this finds a relocated install as well as one under /usr. If neither
/// holds, the path is returned unchanged and whatever fails to open names it.
std::string dataPath(const std::string& relativePath, const std::filesystem::path& workingDirectory,
                     const std::filesystem::path& executable);
