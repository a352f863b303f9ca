// SPDX-License-Identifier: GPL-3.0-or-later

// The keys and the right button that choose and put down buildings, and what the placement
// preview says of a tile where a click would build nothing.

#include "ApplicationFixture.hpp"

namespace
{

class Controls : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        start(RoomWithAWallMap);
        clickAt({500.f, 500.f});
    }

    /// The chosen type and which buttons show as chosen.
    void expectChosen(int type)
    {
        EXPECT_EQ(app->selectedBuildType(), type);
        for (const BuildButton& button : app->hud().buttons)
            EXPECT_EQ(button.selected, button.type == type) << "button of type " << button.type;
    }
};

TEST_F(Controls, NumberKeysChooseAndTheSameKeyAgainPutsDown)
{
    const struct
    {
        sf::Keyboard::Key key;
        int chosen;
    } presses[] = {{sf::Keyboard::Num1, TurretSite},    {sf::Keyboard::Num2, BarricadeSite},
                   {sf::Keyboard::Num3, MineSite},      {sf::Keyboard::Numpad3, NoBuildType},
                   {sf::Keyboard::Numpad1, TurretSite}, {sf::Keyboard::Num1, NoBuildType},
                   {sf::Keyboard::Num4, NoBuildType}};
    for (const auto& press : presses)
    {
        SCOPED_TRACE(testing::Message() << "key " << press.key);
        stepWith({keyPress(press.key)});
        expectChosen(press.chosen);
    }
}

TEST_F(Controls, AClickOnTheChosenButtonOrTheRightButtonPutsTheChoiceDown)
{
    clickAt(buttonCentre(1));
    expectChosen(BarricadeSite);
    clickAt(buttonCentre(1));
    expectChosen(NoBuildType);

    clickAt(buttonCentre(0));
    expectChosen(TurretSite);
    stepWith({rightClick(tileCentre(4, 4).x, tileCentre(4, 4).y)});
    expectChosen(NoBuildType);

    // With nothing chosen a map click builds nothing.
    clickAt(tileCentre(4, 4));
    EXPECT_TRUE(app->world().state.turrets.empty());
    EXPECT_EQ(app->world().gold, 50u);
}

TEST_F(Controls, KeysChooseNothingOutsidePlay)
{
    start(RoomWithAWallMap);
    stepWith({keyPress(sf::Keyboard::Num1)});
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
    EXPECT_EQ(app->gameState(), Title);
}

TEST_F(Controls, APlacementThatWouldFailSaysWhy)
{
    stepWith({keyPress(sf::Keyboard::Num3)}); // a mine, 50 gold: all there is
    const struct
    {
        unsigned column, row;
        const char* refusal; ///< Null where a click would build
    } tiles[] = {
        {4, 4, nullptr},
        {3, 3, "Not a free floor tile"},  // a wall
        {1, 1, "Start tile: never free"}, // the zombies' start tile
        {6, 5, "Start tile: never free"}, // the humans' start tile
    };
    for (const auto& tile : tiles)
    {
        stepWith({move(tileCentre(tile.column, tile.row).x, tileCentre(tile.column, tile.row).y)});
        const std::optional<PlacementPreview> preview = app->play().placementPreview();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->allowed, tile.refusal == nullptr);
        EXPECT_STREQ(preview->refusal ? preview->refusal : "", tile.refusal ? tile.refusal : "");
    }

    clickAt(tileCentre(4, 4));
    ASSERT_EQ(app->world().state.mines.size(), 1u);
    stepWith({move(tileCentre(5, 4).x, tileCentre(5, 4).y)});
    ASSERT_TRUE(app->play().placementPreview());
    EXPECT_STREQ(app->play().placementPreview()->refusal, "Not enough gold");
    // A taken tile, or a start tile, is named as such whatever the gold.
    stepWith({move(tileCentre(4, 4).x, tileCentre(4, 4).y)});
    EXPECT_STREQ(app->play().placementPreview()->refusal, "Not a free floor tile");
    stepWith({move(tileCentre(6, 5).x, tileCentre(6, 5).y)});
    EXPECT_STREQ(app->play().placementPreview()->refusal, "Start tile: never free");
}
} // namespace
