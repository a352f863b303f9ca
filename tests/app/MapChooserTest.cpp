// SPDX-License-Identifier: GPL-3.0-or-later

// The title screen's map chooser: the default map first, then the maps folder, changed with the
// arrow keys or the arrow buttons; a click anywhere else starts play on the chosen map.

#include "ApplicationFixture.hpp"

#include "progress/MapCatalog.hpp"
#include "progress/MapIdentity.hpp"

#include <fstream>
#include <sstream>

namespace
{
/// A map of the given side (6 or more) with one human, at (1, 1), and one zombie walled in with a
/// mine in the bottom-right corner: the mine takes the zombie, and the game is won at the first
/// recording.
std::string humanRoom(unsigned side)
{
    std::string text = std::to_string(side) + "\n";
    for (unsigned r = 0; r < side; ++r)
        for (unsigned c = 0; c < side; ++c)
        {
            const bool border = r == 0 || c == 0 || r == side - 1 || c == side - 1;
            // The zombie's cell: the zombie, the mine beside it, walls to its left and above.
            const bool cellWall =
                (r == side - 2 && c == side - 4) || (r == side - 3 && (c == side - 3 || c == side - 2));
            const char* code = border || cellWall                 ? "1"
                               : (r == 1 && c == 1)               ? "3"
                               : (r == side - 2 && c == side - 2) ? "2"
                               : (r == side - 2 && c == side - 3) ? "6"
                                                                  : "0";
            text += std::string(code) + (c + 1 == side ? "\n" : " ");
        }
    return text;
}

class MapChooser : public ApplicationFixture
{
protected:
    /// A game whose working directory also holds a maps folder of two maps and a broken one, and
    /// whose player's record book holds the results given, by the shown name of their map.
    void startWithMaps(const std::vector<std::pair<std::string, GameResult>>& records = {})
    {
        directory.reset();
        app.reset();
        directory = std::make_unique<GameDirectory>(roomMap(8));
        const std::filesystem::path maps = directory->path() / "maps";
        std::filesystem::create_directory(maps);
        std::ofstream(maps / "01-small-room.txt") << humanRoom(6);
        std::ofstream(maps / "02-big-room.txt") << humanRoom(12);
        std::ofstream(maps / "03-broken.txt") << "no map here\n";
        // Each result belongs to the map of that name as the chooser offers it, tiles and all.
        std::ostringstream warnings;
        const MapCatalog catalog("TileMap.txt", "maps/", warnings);
        RecordBook book;
        for (const auto& [name, result] : records)
        {
            for (const MapChoice& map : catalog.maps())
            {
                if (map.name == name)
                    book.offer({map.name, map.contentKey}, result);
            }
        }
        ASSERT_TRUE(records.empty() || book.save());
        seedRandom(1234);
        app = std::make_unique<Application>();
        driveClock();
    }

    sf::Vector2f centreOf(const sf::FloatRect& rect) const
    {
        return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
    }
};

TEST_F(MapChooser, OffersTheDefaultMapThenTheUsableMapsOfTheFolder)
{
    startWithMaps();
    ASSERT_EQ(app->title().maps().size(), 3u);
    EXPECT_EQ(app->title().maps()[0].name, MapCatalog::DefaultMapName);
    EXPECT_EQ(app->title().maps()[1].name, "Small room");
    EXPECT_EQ(app->title().maps()[2].name, "Big room");
    EXPECT_EQ(app->title().mapName(), MapCatalog::DefaultMapName);
    EXPECT_TRUE(app->hud().mapArrows);
}

TEST_F(MapChooser, OpensOnTheFirstMapNotWonYet)
{
    const GameResult won{true, 1, 1, 600};
    const GameResult lost{false, 0, 1, 600};
    const struct
    {
        std::vector<std::pair<std::string, GameResult>> records;
        const char* opened;
        unsigned side; ///< Side of the map loaded
    } cases[] = {
        {{}, MapCatalog::DefaultMapName, 8},
        {{{"Small room", won}}, MapCatalog::DefaultMapName, 8}, // the default map first
        {{{MapCatalog::DefaultMapName, lost}}, MapCatalog::DefaultMapName, 8},
        {{{MapCatalog::DefaultMapName, won}}, "Small room", 6},
        {{{MapCatalog::DefaultMapName, won}, {"Small room", lost}}, "Small room", 6},
        {{{MapCatalog::DefaultMapName, won}, {"Small room", won}}, "Big room", 12},
        {{{MapCatalog::DefaultMapName, won}, {"Big room", won}}, "Small room", 6},
        // Everything won: back to the first map.
        {{{MapCatalog::DefaultMapName, won}, {"Small room", won}, {"Big room", won}}, MapCatalog::DefaultMapName, 8},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        startWithMaps(cases[i].records);
        EXPECT_EQ(app->title().mapName(), cases[i].opened);
        EXPECT_EQ(app->world().state.tileMap.side, cases[i].side);
        EXPECT_EQ(app->gameState(), Title);
        EXPECT_EQ(app->title().maps().size(), 3u);
    }
}

TEST_F(MapChooser, TheArrowsGoOnFromTheMapItOpensOn)
{
    startWithMaps({{MapCatalog::DefaultMapName, GameResult{true, 1, 1, 600}}});
    ASSERT_EQ(app->title().mapName(), "Small room");
    stepWith({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->title().mapName(), "Big room");
    EXPECT_EQ(app->world().state.tileMap.side, 12u);
    stepWith({keyPress(sf::Keyboard::Left)});
    stepWith({keyPress(sf::Keyboard::Left)});
    EXPECT_EQ(app->title().mapName(), MapCatalog::DefaultMapName);
    EXPECT_EQ(app->world().state.tileMap.side, 8u);
}

TEST_F(MapChooser, ArrowKeysAndButtonsChangeTheMapRoundTheList)
{
    startWithMaps();
    const struct
    {
        sf::Event event;
        unsigned side; ///< Side of the map then loaded
    } moves[] = {{keyPress(sf::Keyboard::Right), 6},
                 {keyPress(sf::Keyboard::Right), 12},
                 {keyPress(sf::Keyboard::Right), 8},
                 {keyPress(sf::Keyboard::Left), 12},
                 {click(0.f, 0.f), 6}, // replaced below by the left arrow button
                 {click(0.f, 0.f), 12}};
    for (std::size_t i = 0; i < std::size(moves); ++i)
    {
        SCOPED_TRACE(i);
        sf::Event event = moves[i].event;
        if (event.type == sf::Event::MouseButtonPressed)
        {
            const sf::Vector2f arrow = centreOf(i == 4 ? app->hud().previousMapButton : app->hud().nextMapButton);
            event = click(arrow.x, arrow.y);
        }
        stepWith({event});
        EXPECT_EQ(app->gameState(), Title) << "an arrow started play";
        EXPECT_EQ(app->world().state.tileMap.side, moves[i].side);
        EXPECT_EQ(app->tickCount(), 0u);
    }
    EXPECT_EQ(app->title().mapName(), "Big room");
}

TEST_F(MapChooser, AClickElsewhereStartsPlayOnTheChosenMapAndPlayAgainKeepsIt)
{
    startWithMaps();
    stepWith({keyPress(sf::Keyboard::Right)});
    clickAt({500.f, 500.f});
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_EQ(app->world().state.tileMap.side, 6u);
    EXPECT_EQ(app->world().gold, 50u);

    // The mine takes the zombie: won at the first recording. The end screen's arrows change no map:
    // only the title screen chooses one, and Play again plays the map just played.
    playUntilTick(180);
    ASSERT_EQ(app->gameState(), Victory);
    waitOutEndScreenSettleTime();
    stepWith({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->title().mapName(), "Small room");
    stepWith({keyPress(sf::Keyboard::R)});
    EXPECT_EQ(app->gameState(), Playing);
    EXPECT_EQ(app->world().state.tileMap.side, 6u);
}

TEST_F(MapChooser, MapsFromAnEndScreenBringsTheChooserBackOnTheMapPlayed)
{
    startWithMaps();
    stepWith({keyPress(sf::Keyboard::Right)});
    clickAt({500.f, 500.f});
    playUntilTick(180);
    ASSERT_EQ(app->gameState(), Victory);
    waitOutEndScreenSettleTime();

    stepWith({keyPress(sf::Keyboard::BackSpace)});
    ASSERT_EQ(app->gameState(), Title);
    EXPECT_EQ(app->title().mapName(), "Small room");
    EXPECT_EQ(app->world().state.tileMap.side, 6u);

    // The arrows work again, from the map played.
    stepWith({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->title().mapName(), "Big room");
    stepWith({keyPress(sf::Keyboard::Left)});
    clickAt({500.f, 500.f});
    EXPECT_EQ(app->gameState(), Playing);
    EXPECT_EQ(app->world().state.tileMap.side, 6u);
}

TEST_F(MapChooser, AMapGivenByNameIsTheOnlyChoice)
{
    startWithMaps();
    app.reset();
    app = std::make_unique<Application>((directory->path() / "maps" / "02-big-room.txt").string());
    ASSERT_EQ(app->title().maps().size(), 1u);
    EXPECT_EQ(app->title().mapName(), "Big room");
    EXPECT_EQ(app->title().maps()[0].number, 0);
    EXPECT_EQ(app->title().maps()[0].difficulty, MapCatalog::CustomLabel);
    EXPECT_FALSE(app->hud().mapArrows);
    stepWith({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->world().state.tileMap.side, 12u);
    // Where the arrow would be, a click starts play.
    const sf::Vector2f arrow = centreOf(app->hud().nextMapButton);
    clickAt(arrow);
    EXPECT_EQ(app->gameState(), Playing);
}

TEST_F(MapChooser, AMapThatNoLongerLoadsIsLeftOutAndTheShownMapStays)
{
    startWithMaps();
    std::ofstream(directory->path() / "maps" / "01-small-room.txt") << "no map here";
    stepWith({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->title().maps().size(), 2u);
    EXPECT_EQ(app->title().mapName(), MapCatalog::DefaultMapName);
    EXPECT_EQ(app->world().state.tileMap.side, 8u);
    stepWith({keyPress(sf::Keyboard::Right)});
    EXPECT_EQ(app->title().mapName(), "Big room");
}
} // namespace
