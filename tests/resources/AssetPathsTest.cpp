// SPDX-License-Identifier: GPL-3.0-or-later

// The asset folders the game reads its images, font, sounds and music from.

#include "resources/AssetPaths.hpp"
#include "files/DataPath.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(DataPath, TheGameStartedBesideItsAssetsReadsThemAsDesigned)
{
    // The tests start in the repository root, beside assets/ and TileMap.txt; the asset
    // directories were set from there before the tests began.
    ASSERT_TRUE(fs::is_directory("assets"));
    EXPECT_EQ(dataPath("TileMap.txt"), "TileMap.txt");
    EXPECT_EQ(TextureDirectory, "assets/textures/");
    EXPECT_EQ(FontDirectory, "assets/fonts/");
    EXPECT_EQ(SoundDirectory, "assets/sounds/");
    EXPECT_EQ(MusicDirectory, "assets/music/");
}
