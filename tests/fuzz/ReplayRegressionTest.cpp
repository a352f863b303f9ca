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

TEST_F(ReplayRegression, TheSeedReplaysAreReadAndFitTheirGamesAndTheCraftedOnesAreRefused)
{
    // Seeds named "refused-..." are files crafted to be refused: each must be, without a fault.
    std::size_t read = 0;
    std::size_t refused = 0;
    for (const std::filesystem::path& file : sampleFilesIn(source / "tests/fuzz/replay-corpus"))
    {
        SCOPED_TRACE(file.filename().string());
        const ReplayFileCheck check = checkReplayFile(fileBytes(file));
        EXPECT_EQ(check.problem, "");
        if (file.filename().string().rfind("refused-", 0) == 0)
        {
            EXPECT_FALSE(check.read);
            ++refused;
        }
        else
        {
            EXPECT_TRUE(check.read);
            EXPECT_TRUE(check.fitted);
            ++read;
        }
    }
    EXPECT_EQ(read, 5u);
    EXPECT_GE(refused, 1u);
}
