// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the settings reader's fuzzing corpus and every settings file it ever found a fault with
// (the same check as the fuzzer's, see settingsProblem).

#include "fuzz/SettingsCheck.hpp"
#include "support/GameDirectory.hpp"
#include "support/SampleFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

TEST(SettingsRegression, EverySeedAndFindReadsAsSettingsTheGameCanUse)
{
    const std::filesystem::path fuzz = GameDirectory::sourceDir() / "tests/fuzz";
    std::vector<std::filesystem::path> files = sampleFilesIn(fuzz / "settings-corpus");
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& find : sampleFilesIn(fuzz / "settings-regressions"))
        files.push_back(find);
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(settingsProblem(fileBytes(file)), "");
    }
}

TEST(SettingsRegression, TheSeedsReadAsTheyPromise)
{
    // The seeds cover a good file, a damaged one, one that is not ours, and good ones written
    // otherwise than the game writes them.
    const std::filesystem::path corpus = GameDirectory::sourceDir() / "tests/fuzz/settings-corpus";
    EXPECT_EQ(Settings::read(fileBytes(corpus / "defaults.txt")), Settings());
    const Settings changed = Settings::read(fileBytes(corpus / "changed.txt"));
    EXPECT_TRUE(changed.fullscreen);
    EXPECT_EQ(changed.speed, 4u);
    EXPECT_EQ(changed.antialiasing, 0u);
    EXPECT_EQ(changed.palette, PaletteChoice::RedGreen);
    const Settings damaged = Settings::read(fileBytes(corpus / "damaged.txt"));
    EXPECT_EQ(damaged.speed, 1u);
    EXPECT_EQ(damaged.musicVolume, 40);
    EXPECT_EQ(Settings::read(fileBytes(corpus / "records-file.txt")), Settings());
    // Key lines: the well-formed ones kept in order, the others skipped.
    const Settings keys = Settings::read(fileBytes(corpus / "keys.txt"));
    EXPECT_EQ(keys.speed, 2u);
    const std::vector<Settings::KeyChoice> keyLines = {{"turret", "Q"},   {"turret", "Numpad1"}, {"next-map", "D"},
                                                       {"fly", "Banana"}, {"again", "Return"},   {"mine", "E"}};
    EXPECT_EQ(keys.keys, keyLines);
    // Files edited or grown by others lose none of what they hold.
    EXPECT_EQ(Settings::read(fileBytes(corpus / "byte-order-mark.txt")), changed);
    EXPECT_EQ(Settings::read(fileBytes(corpus / "loose-first-line.txt")), changed);
    EXPECT_EQ(Settings::load(corpus / "larger-than-a-settings-file.txt"), changed);
}
