// SPDX-License-Identifier: GPL-3.0-or-later

// The folders of src/ are layers: each may include and link only the folders below it, so that
// the rules build and run without a window and a change to the screen never reaches the rules.

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
/// Each folder of src/ and the folders it may use besides itself.
const std::map<std::string, std::set<std::string>>& allowedRooms()
{
    static const std::map<std::string, std::set<std::string>> rooms = {
        {"files", {}},
        {"sim", {"files"}},
        {"timeline", {"sim", "files"}},
        {"session", {"timeline", "sim", "files"}},
        {"progress", {"session", "timeline", "sim", "files"}},
        {"replay", {"progress", "session", "timeline", "sim", "files"}},
        {"resources", {"files", "sim"}},
        {"audio", {"resources", "files", "sim"}},
        {"hud", {"progress", "session", "timeline", "sim", "files"}},
        {"render", {"hud", "progress", "resources", "session", "timeline", "sim", "files"}},
        {"platform", {"files"}},
        {"app",
         {"audio", "files", "hud", "platform", "progress", "render", "replay", "resources", "session", "sim",
          "timeline"}},
    };
    return rooms;
}

/// Whether code of the room may use the other room.
bool mayUse(const std::string& room, const std::string& other)
{
    const auto found = allowedRooms().find(room);
    return other == room || (found != allowedRooms().end() && found->second.count(other) > 0);
}

/// The repository root.
fs::path sourceRoot()
{
    const char* dir = std::getenv("QUARANTIDE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

/// The whole text of a file.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every include under root/src that points to a folder its own folder may not use, and every
/// folder of src/ missing from the table, one line each: "src/render/Hud.cpp:3: render may not
/// include app/Application.hpp".
std::vector<std::string> includeBreaches(const fs::path& root)
{
    // "#include "app/X.hpp"" or "#include <app/X.hpp>": the first part of the path names the folder.
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]*)[">])");
    std::vector<std::string> breaches;
    for (const fs::directory_entry& folder : fs::directory_iterator(root / "src"))
    {
        if (!folder.is_directory())
            continue;
        const std::string room = folder.path().filename().string();
        if (allowedRooms().count(room) == 0)
        {
            breaches.push_back("src/" + room + ": a folder with no place among the layers");
            continue;
        }
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path()))
        {
            if (!file.is_regular_file())
                continue;
            const std::string name = fs::relative(file.path(), root).generic_string();
            std::istringstream lines(readText(file.path()));
            std::string line;
            for (int number = 1; std::getline(lines, line); ++number)
            {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                const std::string path = match[1];
                const std::string first = path.substr(0, path.find('/'));
                const bool ours = allowedRooms().count(first) > 0 || first == "..";
                if (ours && (first == ".." || !mayUse(room, first)))
                    breaches.push_back(name + ":" + std::to_string(number) + ": " + room + " may not include " + path);
            }
        }
    }
    return breaches;
}

/// Every library of a folder that the CMakeLists.txt under root links to a folder's library it
/// may not use, one line each: "quarantide_sim links quarantide_timeline". A library is declared
/// with quarantide_library(room libraries...) or linked with target_link_libraries.
std::vector<std::string> linkBreaches(const fs::path& root)
{
    std::string text = readText(root / "CMakeLists.txt");
    text = std::regex_replace(text, std::regex("#[^\n]*"), "");
    static const std::regex call(R"((quarantide_library|target_link_libraries)\s*\(([^)]*)\))");
    static const std::regex library(R"(^quarantide_(\w+)$)");
    std::vector<std::string> breaches;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
    {
        std::istringstream words((*it)[2].str());
        std::string target;
        words >> target;
        std::string room = target;
        std::smatch match;
        if (std::regex_match(target, match, library))
            room = match[1];
        else if ((*it)[1] == "target_link_libraries")
            continue;
        if (allowedRooms().count(room) == 0)
            continue;
        for (std::string word; words >> word;)
        {
            if (std::regex_match(word, match, library) && allowedRooms().count(match[1]) > 0 && !mayUse(room, match[1]))
                breaches.push_back("quarantide_" + room + " links " + word);
        }
    }
    return breaches;
}

/// All the lines, one per line, for a failure message.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

/// A small source tree of its own in a temporary folder, removed after.
class SourceTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        write("src/files/PrintableText.cpp", "#include <string>\n");
        write("CMakeLists.txt", "quarantide_library(files)\n");
    }

    /// Writes the file under the tree's root, with its folders.
    void write(const std::string& name, const std::string& text)
    {
        fs::create_directories((m_root / name).parent_path());
        std::ofstream(m_root / name, std::ios::binary) << text;
    }

    TemporaryFolder m_folder{"quarantide-layers"}; ///< Removed after the test
    fs::path m_root = m_folder.path();             ///< The tree's root
};

TEST(Layers, EveryIncludeUnderSrcPointsDown)
{
    ASSERT_TRUE(fs::is_directory(sourceRoot() / "src")) << "no src/ under " << sourceRoot();
    const std::vector<std::string> breaches = includeBreaches(sourceRoot());
    EXPECT_TRUE(breaches.empty()) << joined(breaches);
}

TEST(Layers, EveryFolderLibraryLinksOnlyTheFoldersBelow)
{
    const std::vector<std::string> breaches = linkBreaches(sourceRoot());
    EXPECT_TRUE(breaches.empty()) << joined(breaches);
}

TEST_F(SourceTree, AnIncludeUpOrSidewaysIsNamedWithItsFileAndLine)
{
    write("src/render/Renderer.cpp", "#include \"render/Renderer.hpp\"\n\n#include \"app/Application.hpp\"\n");
    write("src/sim/World.cpp", "#include \"files/OutOfMemory.hpp\"\n  #include <timeline/Timeline.hpp>\n");
    write("src/platform/WindowIcon.cpp", "#include \"../sim/TileMap.hpp\"\n#include <SFML/Graphics.hpp>\n");
    write("src/hud/Hud.cpp", "// #include \"render/Renderer.hpp\"\n#include \"progress/GameResult.hpp\"\n");

    std::vector<std::string> breaches = includeBreaches(m_root);
    std::sort(breaches.begin(), breaches.end());
    const std::vector<std::string> expected = {
        "src/platform/WindowIcon.cpp:1: platform may not include ../sim/TileMap.hpp",
        "src/render/Renderer.cpp:3: render may not include app/Application.hpp",
        "src/sim/World.cpp:2: sim may not include timeline/Timeline.hpp",
    };
    EXPECT_EQ(breaches, expected);
}

TEST_F(SourceTree, AFolderOutsideTheTableIsNamed)
{
    write("src/tools/Helper.cpp", "#include \"files/WholeFile.hpp\"\n");
    EXPECT_EQ(includeBreaches(m_root), std::vector<std::string>{"src/tools: a folder with no place among the layers"});
}

TEST_F(SourceTree, ALibraryLinkedUpOrSidewaysIsNamed)
{
    write("CMakeLists.txt", "quarantide_library(files)\n"
                            "quarantide_library(sim quarantide_files sfml-system)\n"
                            "# quarantide_library(timeline quarantide_app)\n"
                            "quarantide_library(resources quarantide_sim quarantide_timeline sfml-graphics)\n"
                            "add_library(quarantide_session STATIC ${SESSION_SOURCES})\n"
                            "target_link_libraries(quarantide_session PUBLIC\n    quarantide_timeline quarantide_hud)\n"
                            "target_link_libraries(quarantide PRIVATE quarantide_app)\n"
                            "target_link_libraries(test_sim PRIVATE quarantide_app)\n");
    const std::vector<std::string> expected = {
        "quarantide_resources links quarantide_timeline",
        "quarantide_session links quarantide_hud",
    };
    EXPECT_EQ(linkBreaches(m_root), expected);
}
} // namespace
