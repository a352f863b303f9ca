// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/DataPath.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
/// A temporary folder holding a source tree, an install under usr/, a relocated install under
/// opt/quarantide/, and working folders without assets.
class DataPathFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifdef QUARANTIDE_NO_INSTALLED_DATA
        GTEST_SKIP() << "this build never looks for an installed game's data folder";
#endif
        fs::create_directories(root / "source/assets/textures");
        fs::create_directories(root / "source/build");
        fs::create_directories(root / "usr/games");
        fs::create_directories(root / "usr/share/games/quarantide/assets/fonts");
        fs::create_directories(root / "opt/quarantide/games");
        fs::create_directories(root / "opt/quarantide/share/games/quarantide/assets");
        // An install whose data folder lost its assets.
        fs::create_directories(root / "stripped/games");
        fs::create_directories(root / "stripped/share/games/quarantide/maps");
        fs::create_directories(root / "empty");
        // A working folder where "assets" is a file, not a folder.
        fs::create_directories(root / "plain");
        std::ofstream(root / "plain/assets") << "not a folder\n";
    }

    TemporaryFolder folder{"quarantide-data"}; ///< Removed after the test
    fs::path root = folder.path();             ///< The temporary folder
};
} // namespace

TEST_F(DataPathFolders, ChoosesTheWorkingFolderThenTheInstallBesideTheExecutable)
{
    struct Case
    {
        const char* what;
        const char* relative;   ///< Path asked for
        const char* working;    ///< Working folder, under the root
        const char* executable; ///< Executable, under the root
        const char* expected;   ///< Path to open; under the root unless it is the path asked for
        bool underRoot;         ///< Whether the expected path lies under the root
    };
    const Case cases[] = {
        {"assets in the working folder, build tree", "assets/textures/", "source", "source/build/quarantide",
         "assets/textures/", false},
        {"assets in the working folder win over an install", "TileMap.txt", "source", "usr/games/quarantide",
         "TileMap.txt", false},
        {"no assets here, installed game", "assets/fonts/", "empty", "usr/games/quarantide",
         "usr/share/games/quarantide/assets/fonts/", true},
        {"default map of the installed game", "TileMap.txt", "empty", "usr/games/quarantide",
         "usr/share/games/quarantide/TileMap.txt", true},
        {"maps folder of a relocated install", "maps/", "empty", "opt/quarantide/games/quarantide",
         "opt/quarantide/share/games/quarantide/maps/", true},
        {"a file named assets is no data root", "assets/music/", "plain", "usr/games/quarantide",
         "usr/share/games/quarantide/assets/music/", true},
        {"a build tree has no install beside it", "assets/sounds/", "empty", "source/build/quarantide",
         "assets/sounds/", false},
        {"an install without assets is no data root", "maps/", "empty", "stripped/games/quarantide", "maps/", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string expected = c.underRoot ? (root / c.expected).string() : c.expected;
        EXPECT_EQ(dataPath(c.relative, root / c.working, root / c.executable), expected);
    }
}

TEST_F(DataPathFolders, InstalledPathsHaveNoDotDotSteps)
{
    // The path ends up in error messages, so it reads as the install's real folder.
    const std::string path = dataPath("TileMap.txt", root / "empty", root / "usr/games/./quarantide");
    EXPECT_EQ(path, (root / "usr/share/games/quarantide/TileMap.txt").string());
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
}
