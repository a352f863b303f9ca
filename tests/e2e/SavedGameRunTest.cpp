// SPDX-License-Identifier: GPL-3.0-or-later

// The real game keeps the game in play as its map's saved game: a game killed outright comes back
// as of its last recording, the title screen offers it with its Continue button and C, and a
// signal that asks the game to stop keeps it too.

#include "replay/ReplayReader.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"
#include "support/TestMaps.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <signal.h>

namespace
{
/// A pixel inside the title screen's Continue button, left of its text.
const sf::Vector2i ContinueButton(330, 628);
const sf::Color ButtonFill(60, 135, 190);

bool continueOffered(const sf::Image& image)
{
    return besideTheMapIs(image, TitleOverBlack) &&
           near(image.getPixel(static_cast<unsigned>(ContinueButton.x), static_cast<unsigned>(ContinueButton.y)),
                ButtonFill, 6);
}

bool titleWithoutContinue(const sf::Image& image)
{
    return besideTheMapIs(image, TitleOverBlack) && !continueOffered(image);
}

/// The saved game as it is on disk now, if it can be read.
std::optional<Replay> savedGame(const std::filesystem::path& file)
{
    try
    {
        return ReplayReader::readFile(file.string());
    }
    catch (const ReplayError&)
    {
        return std::nullopt;
    }
}

/// Waits until the saved game has been played at least the steps given, or the time is up.
std::optional<Replay> savedGameAfter(const std::filesystem::path& file, std::uint32_t steps, sf::Time limit)
{
    sf::Clock clock;
    while (clock.getElapsedTime() < limit)
    {
        if (std::optional<Replay> game = savedGame(file); game && game->playedSteps && *game->playedSteps >= steps)
            return game;
        sf::sleep(sf::milliseconds(20));
    }
    return std::nullopt;
}
} // namespace

TEST(SavedGameRun, AKilledGameComesBackAsOfItsLastRecordingAndAStopSignalKeepsTheGame)
{
    GameDirectory directory(TwoRoomsMap);
    const std::filesystem::path file = directory.path() / "data" / "quarantide" / "saved-quarantine.replay";
    Replay killed;
    {
        PlayedGame game;
        ASSERT_TRUE(game.showsTitle());
        EXPECT_TRUE(game.waitFor(titleWithoutContinue, sf::seconds(10))) << "Continue shown with no game kept";
        ASSERT_TRUE(game.startsPlay());
        // Two recordings kept, then the game is killed as a crash would end it.
        const std::optional<Replay> kept = savedGameAfter(file, 2 * StepsPerEntry, sf::seconds(120));
        ASSERT_TRUE(kept) << "no saved game after two recordings";
        kill(game.pid(), SIGKILL);
        ASSERT_EQ(game.waitForExit(sf::seconds(30)), std::optional<int>(128 + SIGKILL));
        const std::optional<Replay> left = savedGame(file);
        ASSERT_TRUE(left) << "the kill left no whole saved game";
        killed = *left;
        EXPECT_EQ(*killed.playedSteps % StepsPerEntry, 0u) << "saved between two recordings";
    }
    {
        // The title offers it; C continues it, paused where the last recording left it, and
        // Escape keeps it again, one pause more.
        PlayedGame game;
        ASSERT_TRUE(game.showsTitle());
        ASSERT_TRUE(game.waitFor(continueOffered, sf::seconds(30))) << "no Continue button";
        game.press("c");
        ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return !besideTheMapIs(image, TitleOverBlack); },
                                 sf::seconds(60)))
            << "C did not continue the game";
        ASSERT_TRUE(game.quits());
        const std::optional<Replay> again = savedGame(file);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->playedSteps, killed.playedSteps);
        EXPECT_EQ(again->result.steps, killed.result.steps);
        std::vector<TimedCommand> expected = killed.actions;
        expected.push_back({*killed.playedSteps, Command::of(Command::Kind::Pause)});
        EXPECT_EQ(again->actions, expected);
    }
    {
        // Continued and played on, then asked to stop by a signal: the game ends as its close
        // button ends it, and keeps the steps played since.
        PlayedGame game;
        ASSERT_TRUE(game.showsTitle());
        ASSERT_TRUE(game.waitFor(continueOffered, sf::seconds(30))) << "no Continue button";
        game.press("c");
        ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return !besideTheMapIs(image, TitleOverBlack); },
                                 sf::seconds(60)));
        game.press("space");
        ASSERT_TRUE(savedGameAfter(file, *killed.playedSteps + StepsPerEntry, sf::seconds(120)))
            << "play did not go on";
        kill(game.pid(), SIGTERM);
        EXPECT_TRUE(game.endsCleanly());
        const std::optional<Replay> stopped = savedGame(file);
        ASSERT_TRUE(stopped);
        EXPECT_GE(*stopped->playedSteps, *killed.playedSteps + StepsPerEntry);
    }
}
