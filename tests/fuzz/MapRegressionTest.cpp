// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the map reader's fuzzing corpus and every map it ever found a fault with through the
// real game (the same play as the fuzzer's, see replayMap).

#include "fuzz/MapReplay.hpp"
#include "fuzz/ShortSoundsGameTest.hpp"
#include "support/SampleFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace
{
class MapRegression : public ShortSoundsGameTest
{
};
} // namespace

TEST_F(MapRegression, EveryFuzzingFindPlaysWithoutBreakingARule)
{
    // Each find of the fuzzer is kept there as a map file.
    const std::vector<std::filesystem::path> files = sampleFilesIn(source / "tests/fuzz/regressions");
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const MapReplay replay = replayMap(directory, fileBytes(file));
        EXPECT_EQ(replay.problem, "");
    }
}

TEST_F(MapRegression, TheSeedMapsAreReadOrRefusedAsTheReaderPromises)
{
    // Refused: no side, a side of 0 or beyond 256. Everything else is read, as far as it goes.
    const std::map<std::string, bool> refused = {
        {"empty.txt", true},          {"no-side.txt", true},      {"side-zero.txt", true},
        {"side-too-large.txt", true}, {"few-codes.txt", false},   {"largest-side.txt", false},
        {"odd-codes.txt", false},     {"open-border.txt", false}, {"side-only.txt", false},
        {"side-two.txt", false},      {"small-room.txt", false},  {"text-in-the-middle.txt", false},
        {"turret-line.txt", false}};
    const std::vector<std::filesystem::path> files = sampleFilesIn(source / "tests/fuzz/corpus");
    ASSERT_EQ(files.size(), refused.size());
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const MapReplay replay = replayMap(directory, fileBytes(file));
        EXPECT_EQ(replay.problem, "");
        ASSERT_TRUE(refused.count(file.filename().string()));
        EXPECT_EQ(replay.refused, refused.at(file.filename().string()));
    }
}
