// SPDX-License-Identifier: GPL-3.0-or-later

// The real game played as a player would: pointer moves, clicks and Escape through xdotool, and
// what the window shows read back pixel by pixel. The game steps by real time, so every check
// waits for the picture it expects instead of sleeping a fixed time.

#include "progress/MapCatalog.hpp"
#include "progress/MapIdentity.hpp"
#include "progress/RecordBook.hpp"
#include "render/Palette.hpp"
#include "sim/PlacementRules.hpp"
#include "support/GameDirectory.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"
#include "support/TestMaps.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace
{
const sf::Color White(255, 255, 255);

/// The line under the map's name on the end screens: its best result, or that the game made one.
const sf::IntRect BestResultLine(312, 303, 400, 26);

const sf::IntRect GoldText(924, 10, 90, 22);
const sf::IntRect JumpCostArea(884, 30, 130, 22);

/// The free floor tile (7, 2) of the empty room: its square and its centre.
const sf::IntRect TurretTile(210, 60, 30, 30);
const sf::Vector2i TurretTileCentre(225, 75);

/// The turret button of the build menu.
const sf::Vector2i TurretButton(969, 215);
} // namespace

TEST(Play, TitleTurretTimelineJumpBackAndEscape)
{
    GameDirectory directory(ApartRoomsMap);
    PlayedGame game;

    // The title screen's backdrop darkens the whole window.
    ASSERT_TRUE(game.showsWindow());
    ASSERT_TRUE(
        game.waitFor([](const sf::Image& image) { return backgroundIs(image, TitleOverBlack); }, sf::seconds(30)))
        << "no title screen";

    // A click starts the game: the backdrop goes, and after three seconds of play the first
    // entry of the timeline bar appears, recorded, with a placeholder after it (after the newest
    // entry: on a loaded machine the picture may come an entry or more later).
    ASSERT_TRUE(game.startsPlay());
    ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return backgroundIs(image, Black); }, sf::seconds(20)))
        << "the click did not start the game";
    const std::optional<sf::Image> firstEntry =
        game.waitFor([](const sf::Image& image) { return entryRecorded(image, 1); }, sf::seconds(60));
    ASSERT_TRUE(firstEntry) << "no timeline bar after the first snapshot";
    EXPECT_TRUE(entryShown(*firstEntry, static_cast<int>(recordedEntries(*firstEntry)) + 1))
        << "no placeholder after the newest entry";
    EXPECT_EQ(pixelsNear(*firstEntry, JumpCostArea, palette::JumpCostText, 10), 0)
        << "a jump cost shown before any hover";

    // The turret button, then a free tile: the turret's pixels appear there and the gold changes.
    game.click(TurretButton);
    const std::optional<sf::Image> selected =
        game.waitFor([](const sf::Image& image) { return near(image.getPixel(933, 215), palette::SelectionOutline); },
                     sf::seconds(20));
    ASSERT_TRUE(selected) << "the turret button was not selected";
    game.click(TurretTileCentre);
    const std::optional<sf::Image> placed = game.waitFor(
        [&](const sf::Image& image) { return pixelsChanged(image, *firstEntry, TurretTile) > 100; }, sf::seconds(20));
    ASSERT_TRUE(placed) << "no turret appeared on the tile";
    // The gold drops by the price and rises by the income of every entry recorded meanwhile: on a
    // loaded machine the two pictures can lie entries apart, and then the income can make up the
    // price exactly.
    const unsigned income = GoldEarnedPerEntry * (recordedEntries(*placed) - recordedEntries(*selected));
    if (income != TurretPrice)
        EXPECT_GT(pixelsChanged(*placed, *selected, GoldText), 0) << "the gold text did not change";
    else
        EXPECT_EQ(pixelsChanged(*placed, *selected, GoldText), 0)
            << "the gold changed though the income paid the turret";

    // Once the second entry is recorded, hovering the first shows the price of a jump back.
    ASSERT_TRUE(game.waitFor([](const sf::Image& image) { return entryRecorded(image, 2); }, sf::seconds(60)))
        << "no second entry";
    game.moveTo({entryX(1), 745});
    ASSERT_TRUE(game.waitFor([](const sf::Image& image)
                             { return pixelsNear(image, JumpCostArea, palette::JumpCostText, 10) > 5; },
                             sf::seconds(20)))
        << "hovering an older entry shows no jump cost";

    // The jump back restores the map of the first entry, from before the turret, and makes the
    // first entry the present (its white outline shows left of it).
    game.click({entryX(1), 745});
    const std::optional<sf::Image> jumped = game.waitFor(
        [&](const sf::Image& image) { return pixelsChanged(image, *firstEntry, TurretTile) < 10; }, sf::seconds(20));
    ASSERT_TRUE(jumped) << "the turret is still there after the jump back";
    EXPECT_TRUE(near(jumped->getPixel(18, 730), White)) << "the first entry is not the present";
    EXPECT_TRUE(game.quits());
}

TEST(Play, AllZombiesEndInTheGameOverScreenWhichAClickCloses)
{
    // No humans: the first snapshot, after three seconds of play, holds only zombies.
    GameDirectory directory(ZombiesInARoomMap);
    PlayedGame game;
    ASSERT_TRUE(game.startsPlay());
    ASSERT_TRUE(
        game.waitFor([](const sf::Image& image) { return backgroundIs(image, GameOverOverBlack); }, sf::seconds(60)))
        << "no game-over screen";

    // Once the screen takes input (its buttons lit), a click closes the window.
    ASSERT_TRUE(
        game.waitFor([](const sf::Image& image) { return endButtonsAre(image, EndButtonLit); }, sf::seconds(20)))
        << "the game-over screen's buttons did not light up";
    game.click({600, 500});
    EXPECT_TRUE(game.endsCleanly()) << "a click on the game-over screen did not close the game";
}

TEST(Play, BothEndScreensOfferPlayAgain)
{
    const struct
    {
        const char* name;
        const char* map;
        sf::Color screen;
        /// A result kept for the map before the first game, if any
        std::optional<GameResult> kept;
    } ends[] = {{"victory", HumansOnlyMap, VictoryOverBlack, std::nullopt},
                // A loss that saved no one is a new best only over one that did not last as long.
                {"game over", ZombiesOnlyMap, GameOverOverBlack, GameResult{false, 0, 0, StepsPerEntry / 2}}};
    for (const auto& end : ends)
    {
        SCOPED_TRACE(end.name);
        GameDirectory directory(end.map);
        if (end.kept)
        {
            RecordBook book(directory.path() / "data" / "quarantide");
            ASSERT_TRUE(book.offer({MapCatalog::DefaultMapName, mapFileContentKey("TileMap.txt")}, *end.kept));
            ASSERT_TRUE(book.save());
        }
        PlayedGame game;

        // Humans alone win, zombies alone lose, at the first recording.
        ASSERT_TRUE(game.startsPlay());
        // Each end screen is clicked or keyed once it takes input, its buttons lit.
        const auto endShown = [&end](const sf::Image& image)
        { return backgroundIs(image, end.screen) && endButtonsAre(image, EndButtonLit); };
        const std::optional<sf::Image> firstEnd = game.waitFor(endShown, sf::seconds(60));
        ASSERT_TRUE(firstEnd) << "no end screen taking input";

        // The button starts the same map again, straight into play, which ends the same way. The
        // first end is a new best and the same result again is not: the
        // second end screen tells the best result where the first told a new one. That lasts,
        // where the three seconds of play between can fall between two screenshots on a loaded
        // machine.
        game.click(PlayAgainButton);
        ASSERT_TRUE(game.waitFor([&](const sf::Image& image)
                                 { return endShown(image) && pixelsChanged(image, *firstEnd, BestResultLine) > 20; },
                                 sf::seconds(60)))
            << "Play again did not start a new game that ended the same way";
        EXPECT_TRUE(game.quits());
    }
}
