// SPDX-License-Identifier: GPL-3.0-or-later

// The palette of the colours that tell something, on the real Application driven one fixed step
// at a time: F3 turns to the next one on the title screen and in play, names it for a moment and
// keeps it in the settings file, and what the game draws follows the palette chosen.

#include "ApplicationFixture.hpp"

#include "render/MeaningColours.hpp"
#include "support/PlayScreen.hpp"

#include <filesystem>
#include <fstream>

namespace
{
class PaletteKey : public ApplicationFixture
{
protected:
    /// Writes the settings file of the game directory.
    void writeSettings(const std::string& text) const
    {
        std::filesystem::create_directories(directory->settingsFile().parent_path());
        std::ofstream(directory->settingsFile(), std::ios::binary | std::ios::trunc) << text;
    }

    /// The palette the renderer draws with now.
    PaletteChoice drawnPalette() const
    {
        for (const PaletteChoice choice : PaletteChoices)
        {
            if (&app->renderer().colours() == &meaningColours(choice))
                return choice;
        }
        ADD_FAILURE() << "the renderer draws with no palette of the table";
        return PaletteChoice::Designed;
    }

    /// Pixels of the colour, opaque, on the tile and round it in the last frame drawn.
    int pixelsOnTile(const sf::Image& image, unsigned column, unsigned row, sf::Color color) const
    {
        const sf::Vector2f centre = tileCentre(column, row);
        const sf::IntRect area(static_cast<int>(centre.x) - 20, static_cast<int>(centre.y) - 20, 40, 40);
        return pixelsNear(image, area, sf::Color(color.r, color.g, color.b), 6);
    }
};

/// A free floor tile and a wall tile of RoomWithAWallMap.
constexpr unsigned FloorColumn = 5, FloorRow = 3;
constexpr unsigned WallColumn = 3, WallRow = 3;
} // namespace

TEST_F(PaletteKey, F3TurnsToTheNextPaletteOnTheTitleAndInPlayAndKeepsIt)
{
    start(RoomWithAWallMap);
    ASSERT_EQ(app->gameState(), Title);
    EXPECT_EQ(drawnPalette(), PaletteChoice::Designed);
    EXPECT_FALSE(app->preferences().volumeNote().has_value());

    stepWith({keyPress(sf::Keyboard::F3)});
    EXPECT_EQ(app->gameState(), Title);
    EXPECT_EQ(drawnPalette(), PaletteChoice::RedGreen);
    EXPECT_EQ(app->preferences().volumeNote(), std::optional<std::string>("Palette for red-green colour blindness"));
    EXPECT_EQ(Settings::load(directory->settingsFile()).palette, PaletteChoice::RedGreen);

    clickAt({500.f, 500.f});
    ASSERT_EQ(app->gameState(), Playing);
    stepWith({keyPress(sf::Keyboard::F3)});
    EXPECT_EQ(drawnPalette(), PaletteChoice::BlueYellow);
    EXPECT_EQ(app->preferences().volumeNote(), std::optional<std::string>("Palette for blue-yellow colour blindness"));
    // After the last palette comes the first again.
    stepWith({keyPress(sf::Keyboard::F3)});
    EXPECT_EQ(drawnPalette(), PaletteChoice::Designed);
    EXPECT_EQ(app->preferences().volumeNote(), std::optional<std::string>("Palette as designed"));
    stepWith({keyPress(sf::Keyboard::F3)});
    EXPECT_EQ(Settings::load(directory->settingsFile()).palette, PaletteChoice::RedGreen);

    // The note goes after its moment, as a volume's does; the palette stays.
    for (int i = 0; i < 90; ++i)
        app->advance();
    EXPECT_FALSE(app->preferences().volumeNote().has_value());
    EXPECT_EQ(drawnPalette(), PaletteChoice::RedGreen);

    // Another game draws with the palette left, and says nothing of it.
    restartGame();
    EXPECT_EQ(app->preferences().settings().palette, PaletteChoice::RedGreen);
    EXPECT_EQ(drawnPalette(), PaletteChoice::RedGreen);
    EXPECT_FALSE(app->preferences().volumeNote().has_value());
}

TEST_F(PaletteKey, TheSettingsFileChoosesThePaletteAndADamagedLineFallsBackAlone)
{
    const struct
    {
        const char* line;
        PaletteChoice palette;
    } cases[] = {
        {"palette blue-yellow\n", PaletteChoice::BlueYellow},
        {"palette red-green\n", PaletteChoice::RedGreen},
        {"palette designed\n", PaletteChoice::Designed},
        {"palette deuteranopia\n", PaletteChoice::Designed},
        {"palette\n", PaletteChoice::Designed},
    };
    start(RoomWithAWallMap);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        writeSettings(std::string("quarantide settings 1\nspeed 2\n") + c.line);
        restartGame();
        EXPECT_EQ(drawnPalette(), c.palette);
        EXPECT_EQ(app->session().speed(), 2u);
    }
}

TEST_F(PaletteKey, ThePlacementPreviewTakesTheColoursOfThePaletteChosen)
{
    start(RoomWithAWallMap);
    clickAt({500.f, 500.f});
    ASSERT_EQ(app->gameState(), Playing);
    stepWith({keyPress(sf::Keyboard::Num1)});
    ASSERT_EQ(app->selectedBuildType(), TurretSite);

    const MeaningColours& designed = meaningColours(PaletteChoice::Designed);
    const MeaningColours& redGreen = meaningColours(PaletteChoice::RedGreen);
    const sf::Vector2f floor = tileCentre(FloorColumn, FloorRow);
    const sf::Vector2f wall = tileCentre(WallColumn, WallRow);
    stepWith({move(floor.x, floor.y)});
    sf::Image image = drawnFrame();
    EXPECT_GT(pixelsOnTile(image, FloorColumn, FloorRow, designed.placementAllowed), 5);
    EXPECT_EQ(pixelsOnTile(image, FloorColumn, FloorRow, redGreen.placementAllowed), 0);

    stepWith({keyPress(sf::Keyboard::F3)});
    image = drawnFrame();
    EXPECT_EQ(pixelsOnTile(image, FloorColumn, FloorRow, designed.placementAllowed), 0);
    EXPECT_GT(pixelsOnTile(image, FloorColumn, FloorRow, redGreen.placementAllowed), 5);

    stepWith({move(wall.x, wall.y)});
    image = drawnFrame();
    EXPECT_GT(pixelsOnTile(image, WallColumn, WallRow, redGreen.placementRefused), 5);
    EXPECT_EQ(pixelsOnTile(image, WallColumn, WallRow, designed.placementRefused), 0);
}
