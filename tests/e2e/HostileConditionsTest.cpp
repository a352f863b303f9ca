// SPDX-License-Identifier: GPL-3.0-or-later

// The real game under conditions a hostile user makes: too little address space, and a standard
// error stream whose reader has gone. It plays, or it stops with status 1 and one line saying that
// memory is short; it never dies of a signal, nor says anything else.

#include "support/GameDirectory.hpp"
#include "support/PackedMap.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/// The lines of a game's error stream.
std::vector<std::string> linesOf(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

/// Plays the game and quits it from its title screen; fails the test unless it shows its title.
/// Its error stream says what the game says on any run on this machine, limit or none.
std::set<std::string> ordinaryLines(PlayedGame& game)
{
    EXPECT_TRUE(game.showsTitle());
    EXPECT_TRUE(game.quits());
    const std::vector<std::string> lines = linesOf(game.errorOutput());
    return {lines.begin(), lines.end()};
}

/// How a game under an address-space limit went: played (title shown, quit with Escape, status
/// 0), or stopped with status 1 and one line naming memory, "EXCEPTION: Not enough memory for
/// ...", last on its error stream. Every other line is one the game writes without a limit too:
/// no library's complaint, no other reason, no second EXCEPTION line. Anything else, a signal
/// above all, fails.
void playOrStopWithOneLineNamingMemory(PlayedGame& game, const std::set<std::string>& ordinary)
{
    // Where memory is short the software renderer may draw nothing at all: the window must still
    // answer Escape, title or not.
    if (game.showsWindow())
    {
        game.waitFor([](const sf::Image& image) { return besideTheMapIs(image, TitleOverBlack); }, sf::seconds(20));
        game.press("Escape");
    }
    const std::optional<int> status = game.waitForExit(sf::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the game neither quit nor stopped\n" << game.errorOutput();
    const std::string output = game.errorOutput();
    std::vector<std::string> lines = linesOf(output);
    if (*status != 0)
    {
        ASSERT_EQ(*status, 1) << "the game died of signal " << *status - 128 << "\n" << output;
        ASSERT_FALSE(lines.empty()) << "stopped without a word";
        EXPECT_EQ(lines.back().rfind("EXCEPTION: Not enough memory for ", 0), 0u) << output;
        lines.pop_back();
    }
    for (const std::string& line : lines)
        EXPECT_EQ(ordinary.count(line), 1u) << "'" << line << "' in\n" << output;
}
} // namespace

TEST(HostileConditions, UnderAnAddressSpaceLimitTheGamePlaysOrSaysWithOneLineThatMemoryIsShort)
{
    // From too little for the window's software renderer to enough for the default map, through
    // the limits at which the renderer crashed, the display refused the window, the font would
    // not load and the allocator found its heap corrupt; the largest map packed full needs more.
    struct Case
    {
        const char* map;
        std::string text;
        std::vector<rlim_t> megabytes;
    };
    const Case maps[] = {
        {"default map", GameDirectory::defaultMap(), {150, 250, 300, 400, 600, 1000, 2000}},
        {"packed 256 x 256 map", packedMap(), {300, 650, 1000}},
    };
    for (const Case& map : maps)
    {
        std::set<std::string> ordinary;
        {
            GameDirectory directory(map.text);
            PlayedGame game;
            ordinary = ordinaryLines(game);
        }
        for (const rlim_t megabytes : map.megabytes)
        {
            SCOPED_TRACE(std::string(map.map) + " in " + std::to_string(megabytes) + " MiB");
            GameDirectory directory(map.text);
            PlayedGame game({{}, {}, {megabytes << 20, false}});
            playOrStopWithOneLineNamingMemory(game, ordinary);
        }
    }
}

TEST(HostileConditions, AClosedErrorStreamDoesNotStopTheGame)
{
    // Without a sound device the game writes to its error stream at once; the broken pipe must
    // not kill it.
    GameDirectory directory;
    PlayedGame game({{}, {}, {std::nullopt, true}});
    ASSERT_TRUE(game.showsTitle());
    EXPECT_TRUE(game.quits());
}
