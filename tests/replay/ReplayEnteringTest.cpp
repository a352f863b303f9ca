// SPDX-License-Identifier: GPL-3.0-or-later

// A replay that enters a future left behind: written in the newer revision of the file, whose
// enter action is read back as it was written.

#include "replay/ReplayChecksum.hpp"
#include "replay/ReplayError.hpp"
#include "replay/ReplayReader.hpp"
#include "replay/ReplayWriter.hpp"
#include "sim/TileType.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace
{
/// A small game that builds, jumps back and enters the future it left.
Replay enteringReplay()
{
    Replay replay;
    replay.mapName = "Small room";
    std::istringstream map("4\n1 1 1 1\n1 2 3 1\n1 0 0 1\n1 1 1 1\n");
    replay.map.loadFromStream(map);
    replay.result = {false, 0, 1, 900};
    replay.actions = {{10, Command::build({1, 2}, TurretSite)}, {400, Command::jump(1)}};
    return replay;
}

/// The text with one piece replaced, and its checksum line made again to fit.
std::string changed(const std::string& text, const std::string& from, const std::string& to)
{
    std::string content = text.substr(0, text.rfind("checksum"));
    content.replace(content.find(from), from.size(), to);
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(replayChecksum(content)));
    return content + line;
}

TEST(ReplayFile, AReplayThatEntersAFutureLeftBehindIsWrittenInTheNewerRevisionAndReadBack)
{
    Replay written = enteringReplay();
    EXPECT_EQ(ReplayWriter::text(written).rfind("quarantide replay 1\n", 0), 0u) << "nothing entered";

    written.actions.push_back({600, Command::enterBranch(3, 17)});
    const std::string text = ReplayWriter::text(written);
    EXPECT_EQ(text.rfind("quarantide replay 2\n", 0), 0u);
    EXPECT_NE(text.find("\n600 enter 3 17\n"), std::string::npos);
    EXPECT_EQ(ReplayReader::read(text).actions, written.actions);
}

TEST(ReplayFile, AnEnterActionIsRefusedInTheFirstRevisionAndWithoutItsEntry)
{
    Replay replay = enteringReplay();
    replay.actions.push_back({600, Command::enterBranch(3, 17)});
    const std::string text = ReplayWriter::text(replay);
    struct Case
    {
        const char* name;
        std::string text;
        const char* reason; ///< Words the refusal says
    };
    const Case cases[] = {
        {"first revision", changed(text, "replay 2", "replay 1"), "'600 enter 3 17' is no action"},
        {"no entry", changed(text, "600 enter 3 17", "600 enter 3"), "'600 enter 3' is no action"},
        {"a negative future", changed(text, "600 enter 3 17", "600 enter -3 17"), "future left behind '-3'"},
    };
    for (const Case& c : cases)
    {
        try
        {
            ReplayReader::read(c.text);
            ADD_FAILURE() << c.name << ": read";
        }
        catch (const ReplayError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
        }
    }
}
} // namespace
