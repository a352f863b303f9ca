// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/GameDirectory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

/// The maps the games are played on, as the game's folder names them: the default map and every
/// map of maps/, in order.
inline std::vector<std::string> mapFiles()
{
    std::vector<std::string> files = {"TileMap.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(GameDirectory::sourceDir() / "maps"))
    {
        if (entry.path().extension() == ".txt")
            files.push_back("maps/" + entry.path().filename().string());
    }
    std::sort(files.begin() + 1, files.end());
    return files;
}

/// Names a case of a test over mapFiles after its map: "maps/01-open-halls.txt" as
/// "01_open_halls_txt".
inline std::string mapCaseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).filename().string();
    for (char& c : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}
