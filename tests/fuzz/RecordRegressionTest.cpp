// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the record file reader's fuzzing corpus and every file it ever found a fault with
// (the same checks as the fuzzer's, see checkRecordText).

#include "fuzz/RecordTextCheck.hpp"
#include "support/GameDirectory.hpp"
#include "support/SampleFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

TEST(RecordRegression, EveryFuzzingFindReadsBackAsItWasWritten)
{
    for (const std::filesystem::path& file :
         sampleFilesIn(GameDirectory::sourceDir() / "tests/fuzz/records-regressions"))
    {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(checkRecordText(fileBytes(file)), "");
    }
}

TEST(RecordRegression, TheSeedFilesAreReadOrRefusedAsTheReaderPromises)
{
    // Records read from each seed; -1 for a file that is no record file.
    const std::map<std::string, int> records = {
        {"binary.txt", -1},
        {"byte-order-mark-and-returns.txt", 2},
        {"damaged-lines.txt", 2},
        {"empty.txt", 0},
        {"escapes.txt", 4},
        {"later-revision.txt", -1},
        // Two results for one key, and records of a name without a key: the better of each, and a
        // name's record only while no result under its name beats it.
        {"same-map-twice.txt", 3},
        {"with-keys.txt", 3},
        {"without-keys.txt", 2},
    };
    const std::vector<std::filesystem::path> files =
        sampleFilesIn(GameDirectory::sourceDir() / "tests/fuzz/records-corpus");
    ASSERT_EQ(files.size(), records.size());
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = fileBytes(file);
        EXPECT_EQ(checkRecordText(bytes), "");
        ASSERT_TRUE(records.count(file.filename().string()));
        const std::optional<RecordSet> read = RecordSet::parse(bytes);
        EXPECT_EQ(read ? static_cast<int>(read->size()) : -1, records.at(file.filename().string()));
    }
}
