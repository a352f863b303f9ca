// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

/// The shipped maps, from the source tree: the default map and those of the map folder.
inline std::vector<std::string> shippedMaps()
{
    const char* source = std::getenv("QUARANTIDE_SOURCE_DIR");
    const std::filesystem::path root = source ? source : ".";
    std::vector<std::string> maps{(root / "TileMap.txt").string()};
    std::vector<std::string> folder;
    for (const auto& entry : std::filesystem::directory_iterator(root / "maps"))
    {
        if (entry.path().extension() == ".txt")
            folder.push_back(entry.path().string());
    }
    std::sort(folder.begin(), folder.end());
    maps.insert(maps.end(), folder.begin(), folder.end());
    return maps;
}
