// SPDX-License-Identifier: GPL-3.0-or-later

// The real game under conditions a hostile user makes: too little address space, and a standard
// error stream whose reader has gone. It plays, or it stops with one line saying what it lacked
// and status 1; it never dies of a signal without a word.

#include "support/GameDirectory.hpp"
#include "support/PackedMap.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
/// How a game under hostile conditions went: played (title shown, quit with Escape, status 0),
/// or stopped with one "EXCEPTION:" line last on its error stream and status 1. Anything else,
/// a signal above all, fails.
void playOrStopWithALine(PlayedGame& game)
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
    if (*status == 0)
        return;
    ASSERT_EQ(*status, 1) << "the game died of signal " << *status - 128 << "\n" << output;
    const std::size_t lastLine = output.rfind('\n', output.size() - 2);
    const std::string last = output.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    EXPECT_EQ(last.rfind("EXCEPTION: ", 0), 0u) << output;
    EXPECT_EQ(output.find("EXCEPTION:"), output.rfind("EXCEPTION:")) << output;
    EXPECT_GT(last.size(), std::string("EXCEPTION: \n").size()) << output;
}
} // namespace

TEST(HostileConditions, UnderAnAddressSpaceLimitTheGamePlaysOrSaysWhatItLacks)
{
    // From too little for the window's software renderer to enough for the default map; the
    // largest map packed full needs more than most of them.
    struct Case
    {
        const char* map;
        std::string text;
    };
    const Case maps[] = {{"default map", GameDirectory::defaultMap()}, {"packed 256 x 256 map", packedMap()}};
    for (const Case& map : maps)
    {
        for (const rlim_t megabytes : {150, 300, 500, 600})
        {
            SCOPED_TRACE(std::string(map.map) + " in " + std::to_string(megabytes) + " MiB");
            GameDirectory directory(map.text);
            PlayedGame game({{}, {}, {megabytes << 20, false}});
            playOrStopWithALine(game);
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
