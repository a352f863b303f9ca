// SPDX-License-Identifier: GPL-3.0-or-later

// The game pad's pointer: its dead zone, its acceleration, the pads plugged in and out, and
// where the D-pad and the shoulder buttons take it.

#include "app/GamepadInput.hpp"
#include "support/FakeJoystickAxes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace
{
const sf::Time Frame = sf::seconds(1.f / 60.f);

sf::Event press(unsigned button, unsigned joystick = 0)
{
    sf::Event event;
    event.type = sf::Event::JoystickButtonPressed;
    event.joystickButton = {joystick, button};
    return event;
}

sf::Event moved(sf::Joystick::Axis axis, float position, unsigned joystick = 0)
{
    sf::Event event;
    event.type = sf::Event::JoystickMoved;
    event.joystickMove = {joystick, axis, position};
    return event;
}

sf::Event plugged(bool in, unsigned joystick = 0)
{
    sf::Event event;
    event.type = in ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected;
    event.joystickConnect = {joystick};
    return event;
}

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

class Gamepad : public ::testing::Test
{
protected:
    Gamepad()
    {
        input.readAxesFrom(axes);
        axes.plug(0, true);
        axes.plug(1, true);
    }

    /// Leans pad 0's stick, as the pad reports it: the axes and their events.
    void lean(float x, float y, unsigned joystick = 0)
    {
        axes.lean(joystick, x, y);
        input.read({moved(sf::Joystick::X, x, joystick), moved(sf::Joystick::Y, y, joystick)});
    }

    /// How far the pointer goes over the frames.
    float travel(unsigned frames, sf::Time frame = Frame)
    {
        const sf::Vector2f start = input.pointer();
        for (unsigned i = 0; i < frames; ++i)
            input.advance(frame);
        return length(input.pointer() - start);
    }

    FakeJoystickAxes axes;
    GamepadInput input{{1024.f, 768.f}};
};

TEST_F(Gamepad, TheStickMovesThePointerOnlyPastTheDeadZone)
{
    const struct
    {
        float x, y;
        bool moves;
    } leans[] = {
        {0.f, 0.f, false},   {19.f, 0.f, false}, {0.f, -19.f, false}, {13.f, 13.f, false}, // 18.4 off the middle
        {-17.f, 8.f, false}, {25.f, 0.f, true},  {0.f, -25.f, true},  {16.f, 16.f, true},  // 22.6 off the middle
        {-100.f, 0.f, true}, {70.f, 70.f, true},
    };
    for (const auto& stick : leans)
    {
        SCOPED_TRACE(testing::Message() << "stick at " << stick.x << ", " << stick.y);
        GamepadInput fresh({1024.f, 768.f});
        fresh.readAxesFrom(axes);
        axes.lean(0, stick.x, stick.y);
        // The stick's events make the pad the one in use only past the dead zone...
        fresh.read({moved(sf::Joystick::X, stick.x), moved(sf::Joystick::Y, stick.y)});
        EXPECT_EQ(fresh.pad().has_value(), stick.moves);
        EXPECT_EQ(fresh.pointerShown(), stick.moves);
        // ...and the pad in use moves the pointer only past it.
        fresh.read({press(0)});
        const sf::Vector2f start = fresh.pointer();
        EXPECT_EQ(fresh.advance(Frame), stick.moves);
        const sf::Vector2f step = fresh.pointer() - start;
        if (stick.moves)
        {
            // The pointer goes the way the stick leans (SFML's Y axis points down, as the picture's).
            EXPECT_GT(step.x * stick.x + step.y * stick.y, 0.f);
            EXPECT_NEAR(step.x * stick.y - step.y * stick.x, 0.f, 1e-3f);
        }
        else
        {
            EXPECT_EQ(step, sf::Vector2f());
        }
    }
}

TEST_F(Gamepad, HoldingTheStickSpeedsThePointerUpThenItKeepsItsPace)
{
    GamepadInput wide({100000.f, 768.f});
    wide.readAxesFrom(axes);
    const auto travelled = [&wide](unsigned frames)
    {
        const sf::Vector2f start = wide.pointer();
        for (unsigned i = 0; i < frames; ++i)
            wide.advance(Frame);
        return length(wide.pointer() - start);
    };
    axes.lean(0, 100.f, 0.f);
    wide.read({moved(sf::Joystick::X, 100.f)});
    const float first = travelled(6);
    const float second = travelled(6);
    EXPECT_GT(second, first * 1.1f);
    // Held long enough, the pace stops growing.
    travelled(180);
    const float late = travelled(30);
    EXPECT_GT(late, second * 2.f);
    EXPECT_NEAR(travelled(30), late, late * 0.01f);

    // Letting go starts the next hold slow again.
    axes.lean(0, 0.f, 0.f);
    EXPECT_FLOAT_EQ(travelled(1), 0.f);
    axes.lean(0, 100.f, 0.f);
    EXPECT_NEAR(travelled(6), first, first * 0.01f);
}

TEST_F(Gamepad, LeaningFurtherMovesFasterFromAFineTouchToAQuickCrossing)
{
    float previous = 0.f;
    for (float lean : {25.f, 40.f, 60.f, 80.f, 100.f})
    {
        SCOPED_TRACE(lean);
        GamepadInput fresh({100000.f, 100000.f});
        fresh.readAxesFrom(axes);
        axes.lean(0, lean, 0.f);
        fresh.read({moved(sf::Joystick::X, lean)});
        const sf::Vector2f start = fresh.pointer();
        for (int i = 0; i < 30; ++i)
            fresh.advance(Frame);
        const float distance = length(fresh.pointer() - start);
        EXPECT_GT(distance, previous);
        previous = distance;
    }

    // A light touch goes less than a tile in half a second: it can point at one tile.
    lean(22.f, 0.f);
    EXPECT_LT(travel(30), 30.f);
    // Full lean crosses the picture in well under two seconds.
    GamepadInput across({1024.f, 768.f});
    across.readAxesFrom(axes);
    axes.lean(0, -100.f, 0.f);
    across.read({moved(sf::Joystick::X, -100.f)});
    int frames = 0;
    while (across.pointer().x > 0.f && frames < 120)
    {
        across.advance(Frame);
        ++frames;
    }
    EXPECT_EQ(across.pointer().x, 0.f) << "after " << frames << " frames";
}

TEST_F(Gamepad, ThePointerStaysOnThePictureAndAStalledFrameDoesNotThrowIt)
{
    lean(-100.f, -100.f);
    travel(240);
    EXPECT_EQ(input.pointer(), sf::Vector2f(0.f, 0.f));
    lean(100.f, 100.f);
    travel(240);
    EXPECT_EQ(input.pointer(), sf::Vector2f(1023.f, 767.f));

    // A frame of five seconds moves the pointer as far as the longest frame does.
    GamepadInput stalled({100000.f, 768.f});
    GamepadInput longest({100000.f, 768.f});
    for (GamepadInput* pad : {&stalled, &longest})
    {
        pad->readAxesFrom(axes);
        axes.lean(0, 100.f, 0.f);
        pad->read({moved(sf::Joystick::X, 100.f)});
    }
    stalled.advance(sf::seconds(5.f));
    longest.advance(GamepadInput::LongestFrame);
    EXPECT_EQ(stalled.pointer(), longest.pointer());
}

TEST_F(Gamepad, ThePadInUseIsTheOneLastUsedAndItsUnplugLetsGoOfEverything)
{
    EXPECT_FALSE(input.pad());
    // A trigger or a stick at rest is no use of a pad.
    input.read({plugged(true), moved(sf::Joystick::Z, -100.f), moved(sf::Joystick::X, 10.f)});
    EXPECT_FALSE(input.pad());
    EXPECT_FALSE(input.pointerShown());

    input.read({press(3)});
    EXPECT_EQ(input.pad(), 0u);
    EXPECT_TRUE(input.pointerShown());
    input.read({moved(sf::Joystick::PovX, 100.f, 1)});
    EXPECT_EQ(input.pad(), 1u);

    // Pad 1 leans its stick and is unplugged while it still leans: the pointer hides and stops.
    lean(100.f, 0.f, 1);
    travel(10);
    const sf::Vector2f left = input.pointer();
    input.read({plugged(false, 0)});
    EXPECT_TRUE(input.pointerShown()) << "another pad's unplug changes nothing";
    axes.plug(1, false);
    input.read({plugged(false, 1)});
    EXPECT_FALSE(input.pointerShown());
    EXPECT_FALSE(input.pad());
    EXPECT_FALSE(input.advance(Frame));
    EXPECT_EQ(input.pointer(), left);

    // Plugged in again, it shows nothing until used; the hold starts afresh and the pointer
    // goes on from where it was.
    axes.plug(1, true);
    input.read({plugged(true, 1)});
    EXPECT_FALSE(input.pointerShown());
    EXPECT_FALSE(input.advance(Frame));
    lean(100.f, 0.f, 1);
    GamepadInput fresh({1024.f, 768.f});
    fresh.readAxesFrom(axes);
    fresh.read({moved(sf::Joystick::X, 100.f, 1)});
    const sf::Vector2f freshStart = fresh.pointer();
    fresh.advance(Frame);
    input.advance(Frame);
    EXPECT_TRUE(input.pointerShown());
    EXPECT_EQ(input.pointer() - left, fresh.pointer() - freshStart);
}

TEST_F(Gamepad, TheMouseHidesThePointerWhichWaitsWhereTheMouseWas)
{
    input.read({press(0)});
    input.followMouse({300.f, 200.f});
    EXPECT_FALSE(input.pointerShown());
    EXPECT_EQ(input.pointer(), sf::Vector2f(300.f, 200.f));
    lean(0.f, 50.f);
    input.advance(Frame);
    EXPECT_TRUE(input.pointerShown());
    EXPECT_EQ(input.pointer().x, 300.f);
    EXPECT_GT(input.pointer().y, 200.f);
}

TEST_F(Gamepad, TheDPadWalksThePointerAlongTheBarFromBesideThePresent)
{
    std::vector<TimelineEntry> entries(5);
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        entries[i].summary.index = static_cast<int>(i);
        entries[i].rect = {20.f + 20.f * static_cast<float>(i), 698.f, 20.f, 60.f};
    }
    entries[2].current = true;
    const auto entryUnder = [&entries](sf::Vector2f point)
    {
        for (const TimelineEntry& entry : entries)
        {
            if (entry.rect.contains(point))
                return entry.summary.index;
        }
        return -1;
    };
    const struct
    {
        int direction;
        int reached;
    } presses[] = {{-1, 1}, {-1, 0}, {-1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 4}};
    for (std::size_t i = 0; i < std::size(presses); ++i)
    {
        SCOPED_TRACE(i);
        const std::optional<sf::Vector2f> point = input.pointAlongBar(entries, presses[i].direction);
        ASSERT_TRUE(point);
        EXPECT_EQ(*point, input.pointer());
        EXPECT_EQ(entryUnder(*point), presses[i].reached);
        EXPECT_TRUE(input.pointerShown());
    }
    // From off the bar, the entry after the present.
    input.followMouse({500.f, 300.f});
    EXPECT_EQ(entryUnder(*input.pointAlongBar(entries, 1)), 3);
    EXPECT_FALSE(input.pointAlongBar({}, 1));
}

TEST(GamepadBuildings, TheShoulderButtonsCycleTheBuildMenuRound)
{
    std::vector<BuildButton> buttons(3);
    buttons[0].type = 4;
    buttons[1].type = 5;
    buttons[2].type = 6;
    const struct
    {
        int chosen, direction, next;
    } cases[] = {{7, 1, 4}, {7, -1, 6}, {4, 1, 5}, {5, 1, 6}, {6, 1, 4}, {4, -1, 6}, {6, -1, 5}, {5, -1, 4}};
    for (const auto& step : cases)
    {
        SCOPED_TRACE(testing::Message() << step.chosen << " " << step.direction);
        EXPECT_EQ(GamepadInput::cycledBuildType(buttons, step.chosen, step.direction), step.next);
    }
}
} // namespace
