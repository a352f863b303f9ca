// Replays the settings reader's fuzzing corpus and every settings file it ever found a fault with
// (the same check as the fuzzer's, see settingsProblem).

#include "fuzz/SettingsCheck.hpp"
#include "support/GameDirectory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
/// The files of a folder in name order, its README aside.
std::vector<std::filesystem::path> settingsFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.is_regular_file() && entry.path().filename() != "README.md")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

TEST(SettingsRegression, EverySeedAndFindReadsAsSettingsTheGameCanUse)
{
    const std::filesystem::path fuzz = GameDirectory::sourceDir() / "tests/fuzz";
    std::vector<std::filesystem::path> files = settingsFilesIn(fuzz / "settings-corpus");
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& find : settingsFilesIn(fuzz / "settings-regressions"))
        files.push_back(find);
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(settingsProblem(fileText(file)), "");
    }
}

TEST(SettingsRegression, TheSeedsReadAsTheyPromise)
{
    // The seeds cover a good file, a damaged one and one that is not ours.
    const std::filesystem::path corpus = GameDirectory::sourceDir() / "tests/fuzz/settings-corpus";
    EXPECT_EQ(Settings::read(fileText(corpus / "defaults.txt")), Settings());
    const Settings changed = Settings::read(fileText(corpus / "changed.txt"));
    EXPECT_TRUE(changed.fullscreen);
    EXPECT_EQ(changed.speed, 4u);
    EXPECT_EQ(changed.antialiasing, 0u);
    const Settings damaged = Settings::read(fileText(corpus / "damaged.txt"));
    EXPECT_EQ(damaged.speed, 1u);
    EXPECT_EQ(damaged.musicVolume, 40);
    EXPECT_EQ(Settings::read(fileText(corpus / "records-file.txt")), Settings());
}
