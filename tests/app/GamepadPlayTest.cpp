// SPDX-License-Identifier: GPL-3.0-or-later

// The game played with a game pad alone: its events go in as the window's do, its sticks through
// the driver's pads, and every screen answers them.

#include "ApplicationFixture.hpp"

#include "render/Palette.hpp"
#include "support/TestMaps.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
/// The buttons as SFML numbers them on common pads.
enum PadButton : unsigned
{
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LB = 4,
    RB = 5,
    Back = 6,
    Start = 7
};

class PadPlay : public ApplicationFixture
{
protected:
    /// Starts a game on the map and plugs pad 0 in.
    void startWithPad(const std::string& mapText)
    {
        start(mapText);
        plugPad(true);
    }

    void plugPad(bool plugged)
    {
        pads.plug(0, plugged);
        stepWith({padPlug(plugged)});
    }

    void pressPad(unsigned button) { stepWith({padPress(button)}); }

    /// Pushes the D-pad left (negative) or right, and lets it go.
    void pushDpad(int direction)
    {
        stepWith({padMove(sf::Joystick::PovX, 100.f * static_cast<float>(direction))});
        stepWith({padMove(sf::Joystick::PovX, 0.f)});
    }

    /// Leans pad 0's stick for a step: the axes the pointer reads, and the events the pad sends.
    void leanStick(sf::Vector2f stick)
    {
        pads.lean(0, stick.x, stick.y);
        stepWith({padMove(sf::Joystick::X, stick.x), padMove(sf::Joystick::Y, stick.y)});
    }

    /// Steers the pad pointer onto the point with the stick, leaning it less as the pointer comes
    /// near, then lets the stick go.
    void steerTo(sf::Vector2f target)
    {
        for (int frame = 0; frame < 1200; ++frame)
        {
            const sf::Vector2f off = target - app->gamepad().pointer();
            const float distance = std::hypot(off.x, off.y);
            if (distance < 2.f)
            {
                leanStick({});
                return;
            }
            const float lean = std::min(100.f, GamepadInput::DeadZone + 1.f + distance * 0.5f);
            leanStick(off / distance * lean);
        }
        ADD_FAILURE() << "the pad pointer never reached " << target.x << ", " << target.y;
    }

    /// Steps until the game has ended, at most the steps given.
    void playToTheEnd(unsigned most)
    {
        for (unsigned i = 0; i < most && app->gameState() == Playing; ++i)
            stepWith({});
    }

    sf::Vector2f endButtonCentre(EndChoice choice) const
    {
        for (const EndScreenButton& button : app->hud().endButtons)
        {
            if (button.choice == choice)
                return {button.rect.left + button.rect.width / 2.f, button.rect.top + button.rect.height / 2.f};
        }
        throw std::runtime_error("no such end screen button");
    }
};

TEST_F(PadPlay, AWholeGameFromTheTitleToTheEndScreensWithThePadAlone)
{
    startWithPad(HumansOnlyMap);
    ASSERT_EQ(app->gameState(), Title);
    EXPECT_FALSE(app->gamepad().pointerShown()) << "a pad plugged in but not used shows no pointer";

    pressPad(A);
    ASSERT_EQ(app->gameState(), Playing);
    pressPad(Start);
    ASSERT_TRUE(app->session().paused());

    // The shoulder buttons go round the build menu; the preview follows the pad pointer.
    pressPad(RB);
    EXPECT_EQ(app->selectedBuildType(), TurretSite);
    pressPad(RB);
    EXPECT_EQ(app->selectedBuildType(), BarricadeSite);
    pressPad(LB);
    EXPECT_EQ(app->selectedBuildType(), TurretSite);
    EXPECT_TRUE(app->hud().buttons[0].selected);
    steerTo(tileCentre(2, 1));
    const std::optional<PlacementPreview> preview = app->play().placementPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->column, 2);
    EXPECT_EQ(preview->row, 1);

    // A builds there, as a click does; B puts the choice down.
    const unsigned gold = app->world().gold;
    pressPad(A);
    ASSERT_EQ(app->world().state.turrets.size(), 1u);
    EXPECT_EQ(app->world().state.tileMap.at(2, 1), static_cast<unsigned>(TurretSite));
    EXPECT_EQ(app->world().gold, gold - app->hud().buttons[0].cost);
    pressPad(B);
    EXPECT_EQ(app->selectedBuildType(), NoBuildType);
    pressPad(A);
    EXPECT_EQ(app->world().state.turrets.size(), 1u) << "with nothing chosen A builds nothing";

    // Y changes the speed, Start goes on; the game is won at its first recording.
    const unsigned speed = app->session().speed();
    pressPad(Y);
    EXPECT_NE(app->session().speed(), speed);
    pressPad(Start);
    EXPECT_FALSE(app->session().paused());
    playToTheEnd(600);
    ASSERT_EQ(app->gameState(), Victory);

    // The new end screen takes no button until it could be read, then A plays again.
    steerTo(endButtonCentre(EndChoice::PlayAgain));
    if (!app->endScreenReady())
    {
        pressPad(A);
        EXPECT_EQ(app->gameState(), Victory);
    }
    waitOutEndScreenSettleTime();
    pressPad(A);
    ASSERT_EQ(app->gameState(), Playing);
    EXPECT_TRUE(app->world().state.turrets.empty());

    // Won again, B goes back to the maps.
    playToTheEnd(600);
    ASSERT_EQ(app->gameState(), Victory);
    waitOutEndScreenSettleTime();
    pressPad(B);
    EXPECT_EQ(app->gameState(), Title);
}

TEST_F(PadPlay, TheDPadWalksTheTimelineShowingPricesAndAJumps)
{
    startWithPad(ApartRoomsMap);
    pressPad(A);
    playUntilTick(3 * StepsPerEntry + 1);
    ASSERT_EQ(app->timeline().current(), 3);
    const int oldest = app->hud().entries.front().summary.index;
    ASSERT_EQ(oldest, 1);
    const auto price = [this](int entry) { return static_cast<int>(app->session().quoteJump(entry).cost); };

    const struct
    {
        int direction;
        int entry;     ///< The entry the pointer then shows
        int shownCost; ///< The jump cost shown
    } walk[] = {
        {-1, 2, price(2)},                    // from off the bar: beside the present
        {-1, 1, price(1)}, {-1, 1, price(1)}, // the oldest entry is the end of the bar
        {1, 2, price(2)},  {1, 3, price(2)},  // the present keeps the price shown
        {1, 4, 0},                            // ahead: a fast-forward, free
    };
    for (const auto& step : walk)
    {
        SCOPED_TRACE(step.entry);
        pushDpad(step.direction);
        EXPECT_EQ(app->hud().timelineEntryAt(app->gamepad().pointer()), step.entry);
        EXPECT_EQ(app->world().hoveredJumpCost, step.shownCost);
        EXPECT_TRUE(app->gamepad().pointerShown());
    }

    // A on an earlier entry jumps there, as a click does.
    pushDpad(-1);
    pushDpad(-1);
    pushDpad(-1);
    ASSERT_EQ(app->play().previewedEntry(), 1);
    const unsigned gold = app->world().gold;
    ASSERT_GT(price(1), 0);
    ASSERT_GE(gold, static_cast<unsigned>(price(1)));
    pressPad(A);
    EXPECT_EQ(app->timeline().current(), 1);
    EXPECT_EQ(app->world().hoveredJumpCost, -1);
}

TEST_F(PadPlay, TheDPadAndATurnTheMapChooserAndStartTheMapChosen)
{
    start(roomMap(8));
    // Two maps more in the maps folder, and the game opened afresh on them.
    const std::filesystem::path maps = directory->path() / "maps";
    std::filesystem::create_directory(maps);
    std::ofstream(maps / "01-small-room.txt") << roomMap(6);
    std::ofstream(maps / "02-big-room.txt") << roomMap(12);
    restartGame();
    driveClock();
    plugPad(true);
    ASSERT_EQ(app->title().maps().size(), 3u);

    const struct
    {
        int direction;
        unsigned side;
    } turns[] = {{1, 6}, {1, 12}, {1, 8}, {-1, 12}};
    for (const auto& turn : turns)
    {
        pushDpad(turn.direction);
        EXPECT_EQ(app->world().state.tileMap.side, turn.side);
        EXPECT_EQ(app->gameState(), Title);
    }
    // A on the chooser's arrow turns it too; elsewhere it starts play on the map chosen.
    const sf::FloatRect arrow = app->hud().previousMapButton;
    steerTo({arrow.left + arrow.width / 2.f, arrow.top + arrow.height / 2.f});
    pressPad(A);
    EXPECT_EQ(app->world().state.tileMap.side, 6u);
    EXPECT_EQ(app->gameState(), Title);
    steerTo({500.f, 500.f});
    pressPad(A);
    EXPECT_EQ(app->gameState(), Playing);
    EXPECT_EQ(app->world().state.tileMap.side, 6u);
}

TEST_F(PadPlay, ThePointerIsDrawnOnlyWhileThePadIsInUse)
{
    // The events are handled without a step between the pictures: the world stands still.
    start(ApartRoomsMap);
    clickAt({500.f, 500.f});
    const sf::Image withoutPad = drawnFrame();
    EXPECT_FALSE(app->gamepad().pointerShown());

    // A button that does nothing else shows the pointer where it stands: its ring is drawn.
    pads.plug(0, true);
    app->handleEvents({padPress(Back)});
    ASSERT_TRUE(app->gamepad().pointerShown());
    const sf::Vector2f at = app->gamepad().pointer();
    const sf::Image withPad = drawnFrame();
    const auto pixel = [](const sf::Image& image, sf::Vector2f point)
    { return image.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y)); };
    EXPECT_EQ(pixel(withPad, at + sf::Vector2f(10.f, 0.f)), palette::PadPointerRing);
    EXPECT_NE(pixel(withoutPad, at + sf::Vector2f(10.f, 0.f)), palette::PadPointerRing);
    // Nothing else of the picture changes.
    for (unsigned y = 0; y < withPad.getSize().y; y += 3)
    {
        for (unsigned x = 0; x < withPad.getSize().x; x += 3)
        {
            const bool nearPointer =
                std::abs(static_cast<float>(x) - at.x) <= 14.f && std::abs(static_cast<float>(y) - at.y) <= 14.f;
            if (!nearPointer)
            {
                ASSERT_EQ(withPad.getPixel(x, y), withoutPad.getPixel(x, y)) << x << ", " << y;
            }
        }
    }

    // The mouse moving hides it: the picture is the one without the pad.
    app->handleEvents({move(at.x, at.y)});
    EXPECT_FALSE(app->gamepad().pointerShown());
    const sf::Image mouseAgain = drawnFrame();
    EXPECT_EQ(std::vector<sf::Uint8>(mouseAgain.getPixelsPtr(), mouseAgain.getPixelsPtr() + 4 * 1024 * 768),
              std::vector<sf::Uint8>(withoutPad.getPixelsPtr(), withoutPad.getPixelsPtr() + 4 * 1024 * 768));
}

TEST_F(PadPlay, APadUnpluggedInPlayLetsGoAndOnePluggedInTakesOver)
{
    startWithPad(ApartRoomsMap);
    pressPad(A);
    pressPad(RB);
    leanStick({100.f, 0.f});
    steps(5);
    const sf::Vector2f moving = app->gamepad().pointer();
    EXPECT_NE(moving, sf::Vector2f(512.f, 384.f));

    // Unplugged with the stick still over: the pointer hides and stays, nothing stays held.
    pads.plug(0, false);
    stepWith({padPlug(false)});
    EXPECT_FALSE(app->gamepad().pointerShown());
    steps(30);
    EXPECT_EQ(app->gamepad().pointer(), moving);

    // Another pad plugged in takes over where the pointer was.
    pads.plug(1, true);
    stepWith({padPlug(true, 1)});
    EXPECT_FALSE(app->gamepad().pointerShown());
    stepWith({padPress(RB, 1)});
    EXPECT_TRUE(app->gamepad().pointerShown());
    EXPECT_EQ(app->selectedBuildType(), BarricadeSite);
    EXPECT_EQ(app->gamepad().pointer(), moving);
}
} // namespace
