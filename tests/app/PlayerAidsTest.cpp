// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationFixture.hpp"

#include "support/PlayScreen.hpp"
#include "support/SameState.hpp"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Graphics/Texture.hpp>

// Drives the real Application with made-up input and checks what helps the player: previews,
// pause, speed, mute and hints. Each test starts a game on the same small map, and where play is
// needed a click at (500, 500), off the map, leaves the title screen. Events then go in through
// the fixture or handleEvents, and the outcome is read either from the game's own objects or from
// the pixels of a drawn frame. Gold is counted from the 50 a game starts with.
TEST_F(ApplicationFixture, PlacementPreviewTellsWhetherAClickWouldBuild)
{
    start(RoomWithAWallMap);
    clickAt({500.f, 500.f});
    stepWith({move(tileCentre(2, 2).x, tileCentre(2, 2).y)});
    EXPECT_FALSE(app->play().placementPreview()) << "no building chosen yet";

    clickAt(buttonCentre(0)); // turret, 40 gold of the 50
    clickAt(tileCentre(4, 4));
    ASSERT_EQ(app->world().gold, 10u);
    // The button chooses the barricade even with 10 gold in hand; the previews below are of a
    // BarricadeSite.
    clickAt(buttonCentre(1)); // barricade, 20 gold: now too dear

    // Exactly the barricade's price, so a refusal in the cases below comes from the tile and not
    // from the gold.
    app->world().gold = 20;
    struct Case
    {
        sf::Vector2f point;
        bool shown;
        // Looked at only where a preview is shown.
        bool allowed;
    };
    const Case cases[] = {
        {tileCentre(2, 2), true, true},  // free floor, gold enough
        {tileCentre(3, 3), true, false}, // a wall
        {tileCentre(1, 1), true, false}, // a start tile
        {tileCentre(4, 4), true, false}, // the turret's tile
        {{500.f, 500.f}, false, false},  // off the map
        {buttonCentre(2), false, false}, // over a build button
    };
    for (const Case& c : cases)
    {
        stepWith({move(c.point.x, c.point.y)});
        const std::optional<PlacementPreview> preview = app->play().placementPreview();
        ASSERT_EQ(preview.has_value(), c.shown) << c.point.x << ", " << c.point.y;
        if (preview)
        {
            EXPECT_EQ(preview->type, BarricadeSite);
            EXPECT_EQ(preview->allowed, c.allowed) << c.point.x << ", " << c.point.y;
        }
    }

    // The same free tile is refused once the gold no longer pays for it.
    stepWith({move(tileCentre(2, 2).x, tileCentre(2, 2).y)});
    // No step or event follows the change, so the preview has to weigh the gold at the moment it
    // is asked for: 19 is one short of the 20 needed.
    app->world().gold = 19;
    EXPECT_FALSE(app->play().placementPreview()->allowed);
}

TEST_F(ApplicationFixture, PlacementPreviewIsTintedOnScreen)
{
    start(RoomWithAWallMap);
    clickAt({500.f, 500.f});
    // The mine costs all 50 gold, which is still enough because the test only points and never
    // builds.
    clickAt(buttonCentre(2)); // mine, 50 gold
    const auto tintAt = [this](unsigned column, unsigned row)
    {
        stepWith({move(tileCentre(column, row).x, tileCentre(column, row).y)});
        // A corner of the tile: the wash, not the picture of the building.
        return drawnFrame().getPixel(column * 30 + 2, row * 30 + 2);
    };
    const sf::Color allowed = tintAt(2, 2);
    const sf::Color refused = tintAt(1, 1);
    // Only the stronger channel is compared, as the wash mixes with the floor beneath it: green
    // leads where building is allowed, red where it is refused.
    EXPECT_GT(allowed.g, allowed.r);
    EXPECT_GT(refused.r, refused.g);
}

TEST_F(ApplicationFixture, SpacePausesPlayButBuildingAndJumpingStillWork)
{
    start(RoomWithAWallMap);
    clickAt({500.f, 500.f});
    while (app->tickCount() < 360)
        app->advance();
    // A copy, not a reference: it has to keep the state at tick 360 while the application goes on.
    const WorldState before = app->world().state;

    app->handleEvents({keyPress(sf::Keyboard::Space)});
    ASSERT_TRUE(app->session().paused());
    // Particles are counted apart from the world's state, since they belong to the renderer and
    // could go on moving while the world stands still.
    const std::size_t particles = app->renderer().particles.particleCount();
    for (int i = 0; i < 100; ++i)
        app->advance();
    EXPECT_EQ(app->tickCount(), 360u);
    EXPECT_TRUE(sameState(app->world().state, before));
    EXPECT_EQ(app->renderer().particles.particleCount(), particles);

    // Given without any advance between them, so choosing, building and jumping must all take
    // effect while the game is paused.
    app->handleEvents({click(buttonCentre(1).x, buttonCentre(1).y)});
    app->handleEvents({click(tileCentre(2, 2).x, tileCentre(2, 2).y)});
    EXPECT_EQ(app->world().state.barricades.size(), 1u);
    app->handleEvents({click(entryCentre(1).x, entryCentre(1).y)});
    EXPECT_EQ(app->timeline().current(), 1);
    // The barricade was built at tick 360, after entry 1 was recorded, so going back to that entry
    // takes it away.
    EXPECT_TRUE(app->world().state.barricades.empty());

    app->handleEvents({keyPress(sf::Keyboard::Space)});
    EXPECT_FALSE(app->session().paused());
    app->advance();
    // The count went back with the jump: play resumes near entry 1's tick 180, not from 360.
    EXPECT_EQ(app->tickCount(), 182u);
}

TEST_F(ApplicationFixture, FourTimesSpeedPlaysTheSameGameAsFourStepsAtATime)
{
    // Both runs need the same map and the same seed, 77; otherwise chance alone could make their
    // states differ.
    start(RoomWithAWallMap, 77);
    clickAt({500.f, 500.f});
    app->handleEvents({keyPress(sf::Keyboard::F)});
    EXPECT_EQ(app->session().speed(), 2u);
    app->handleEvents({keyPress(sf::Keyboard::F)});
    ASSERT_EQ(app->session().speed(), 4u);
    for (int i = 0; i < 400; ++i)
        app->advance();
    // 400 advances of four steps make 1600, on top of the 1 the count already stood at.
    EXPECT_EQ(app->tickCount(), 1601u);
    const WorldState fast = app->world().state;
    const unsigned fastGold = app->world().gold;

    start(RoomWithAWallMap, 77);
    clickAt({500.f, 500.f});
    // The same 1600 steps taken singly: step() moves the game one tick, where advance() goes by
    // the chosen speed.
    for (int i = 0; i < 1600; ++i)
        app->step();
    EXPECT_TRUE(sameState(app->world().state, fast));
    EXPECT_EQ(app->world().gold, fastGold);

    // The new game starts at single speed, so three presses go 2, 4 and round to 1 again.
    app->handleEvents({keyPress(sf::Keyboard::F)});
    app->handleEvents({keyPress(sf::Keyboard::F)});
    app->handleEvents({keyPress(sf::Keyboard::F)});
    EXPECT_EQ(app->session().speed(), 1u);
}

TEST_F(ApplicationFixture, MSilencesAndRestoresTheSound)
{
    start(RoomWithAWallMap);
    app->handleEvents({keyPress(sf::Keyboard::M)});
    EXPECT_TRUE(app->preferences().muted());
    // The listener's volume holds for the whole process, so this silences every sound at once
    // without touching each one's own volume.
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
    app->handleEvents({keyPress(sf::Keyboard::M)});
    EXPECT_FALSE(app->preferences().muted());
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 100.f);
}

TEST_F(ApplicationFixture, OnlyRecordedEntriesArePreviewed)
{
    start(RoomWithAWallMap);
    clickAt({500.f, 500.f});
    // Recordings come every 180 ticks, so by now entries 1 and 2 exist and entry 3 is still to
    // come.
    playUntilTick(360);
    struct Case
    {
        int entry;
        bool previewed;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}})
    {
        stepWith({move(entryCentre(c.entry).x, entryCentre(c.entry).y)});
        EXPECT_EQ(app->play().previewedEntry().has_value(), c.previewed) << c.entry;
    }
    // Away from the timeline's entries the preview must go, not stay on the last entry pointed at.
    stepWith({move(500.f, 300.f)});
    EXPECT_FALSE(app->play().previewedEntry());
}

TEST_F(ApplicationFixture, ATurretsPreviewLightsTheTilesItWouldCoverAndNotThoseBehindAWall)
{
    // From tile (2, 2) the wall block at (3, 3) hides tile (4, 4); tile (2, 5) lies in sight.
    start(RoomWithAWallMap);
    clickAt({500.f, 500.f});
    const sf::Vector2f pointer = tileCentre(2, 2);
    app->handleEvents({move(pointer.x, pointer.y)});
    // Taken with the pointer already on the tile, so that choosing the turret is the only input
    // between this frame and the next.
    const sf::Image bare = drawnFrame();
    app->handleEvents({keyPress(sf::Keyboard::Num1)});
    ASSERT_TRUE(app->play().placementPreview());
    ASSERT_FALSE(app->play().placementPreview()->sight.empty());
    const sf::Image turret = drawnFrame();

    // Tile corners, clear of the creatures at the start tiles.
    const auto corner = [](const sf::Image& image, unsigned column, unsigned row)
    { return image.getPixel(column * 30 + 3, row * 30 + 26); };
    const sf::Color seenBare = corner(bare, 2, 5);
    const sf::Color seenLit = corner(turret, 2, 5);
    // The channels add up as int, so the sums can't overflow a byte; the margin of 30 asks for a
    // visible lightening, not a rounding difference.
    EXPECT_GT(seenLit.r + seenLit.g + seenLit.b, seenBare.r + seenBare.g + seenBare.b + 30);
    EXPECT_EQ(corner(turret, 4, 4), corner(bare, 4, 4)) << "the tile behind the wall is lit";

    // A barricade covers nothing.
    app->handleEvents({keyPress(sf::Keyboard::Num2)});
    ASSERT_TRUE(app->play().placementPreview());
    EXPECT_TRUE(app->play().placementPreview()->sight.empty());
    // Exactly the bare colour again: the turret's light must leave no trace once another building
    // is chosen.
    EXPECT_EQ(corner(drawnFrame(), 2, 5), seenBare);
}

TEST_F(ApplicationFixture, PointingAtABuildButtonTellsWhatItsBuildingDoesBesideItsTexts)
{
    start(RoomWithAWallMap);
    clickAt({500.f, 500.f});
    stepWith({move(500.f, 500.f)});
    // The frame to compare with, taken with the pointer off the map and off the buttons, so no
    // hint is showing.
    const sf::Image away = drawnFrame();
    for (std::size_t slot = 0; slot < app->hud().buttons.size(); ++slot)
    {
        const BuildButton& button = app->hud().buttons[slot];
        SCOPED_TRACE(button.tooltip);
        stepWith({move(buttonCentre(slot).x, buttonCentre(slot).y)});
        const sf::Image pointed = drawnFrame();
        // A panel of the hint left of the button's texts, at their height; the texts untouched.
        const int textsLeft = static_cast<int>(button.rect.left - 2.f * button.rect.width);
        // Runs from 200 to 10 pixels left of the texts, so the two areas never overlap. More than
        // 500 of its 5700 pixels must change, while not one of the texts' may.
        const sf::IntRect hint(textsLeft - 200, static_cast<int>(button.rect.top), 190, 30);
        const sf::IntRect texts(textsLeft, static_cast<int>(button.rect.top), 130, 40);
        EXPECT_GT(pixelsChanged(away, pointed, hint), 500) << "no hint";
        EXPECT_EQ(pixelsChanged(away, pointed, texts), 0);
    }
}
