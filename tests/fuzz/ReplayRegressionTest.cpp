// SPDX-License-Identifier: GPL-3.0-or-later

// Reads and plays the replay reader's fuzzing corpus and every replay file it ever found a fault
// with through the real game (the same check as the fuzzer's, see checkReplayFile).

#include "fuzz/ReplayFileCheck.hpp"
#include "fuzz/ShortSoundsGameTest.hpp"
#include "support/SampleFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
class ReplayRegression : public ShortSoundsGameTest
{
};
} // namespace

TEST_F(ReplayRegression, EveryFuzzingFindIsRefusedOrPlaysWithoutBreaking)
{
    for (const std::filesystem::path& file : sampleFilesIn(source / "tests/fuzz/replay-regressions"))
    {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(checkReplayFile(fileBytes(file)).problem, "");
    }
}

TEST_F(ReplayRegression, TheSeedReplaysAreReadAndFitTheirGames)
{
    const std::vector<std::filesystem::path> files = sampleFilesIn(source / "tests/fuzz/replay-corpus");
    ASSERT_EQ(files.size(), 4u);
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const ReplayFileCheck check = checkReplayFile(fileBytes(file));
        EXPECT_EQ(check.problem, "");
        EXPECT_TRUE(check.read);
        EXPECT_TRUE(check.fitted);
    }
}
