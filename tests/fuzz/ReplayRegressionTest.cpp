// Reads and plays the replay reader's fuzzing corpus and every replay file it ever found a fault
// with through the real game (the same check as the fuzzer's, see checkReplayFile).

#include "fuzz/ReplayFileCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
/// The files of a directory in name order (its README aside).
std::vector<std::filesystem::path> replayFilesIn(const std::filesystem::path& directory)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
    {
        if (entry.is_regular_file() && entry.path().filename() != "README.md")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

TEST(ReplayRegression, EveryFuzzingFindIsRefusedOrPlaysWithoutBreaking)
{
    GameDirectory directory;
    directory.shortenSounds();
    for (const std::filesystem::path& file :
         replayFilesIn(GameDirectory::sourceDir() / "tests/fuzz/replay-regressions"))
    {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(checkReplayFile(bytesOf(file)).problem, "");
    }
}

TEST(ReplayRegression, TheSeedReplaysAreReadAndFitTheirGames)
{
    const std::vector<std::filesystem::path> files =
        replayFilesIn(GameDirectory::sourceDir() / "tests/fuzz/replay-corpus");
    ASSERT_EQ(files.size(), 4u);
    GameDirectory directory;
    directory.shortenSounds();
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const ReplayFileCheck check = checkReplayFile(bytesOf(file));
        EXPECT_EQ(check.problem, "");
        EXPECT_TRUE(check.read);
        EXPECT_TRUE(check.fitted);
    }
}
