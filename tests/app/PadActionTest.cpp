// SPDX-License-Identifier: GPL-3.0-or-later

// The game pad's actions: a button's press, and the D-pad pushed one way past half its travel.

#include "app/Action.hpp"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
// Builds SFML events by hand, so no pad or window is needed, and asks an Action for each one
// whether it is triggered. The two helpers make one family of events each, setting the type
// together with the union member that belongs to it. The first test tries an Action made for a
// button, the second a pair made for opposite pushes of one axis.
sf::Event button(sf::Event::EventType type, unsigned number, unsigned joystick = 0)
{
    sf::Event event;
    event.type = type;
    event.joystickButton = {joystick, number};
    return event;
}

sf::Event axis(sf::Joystick::Axis moved, float position)
{
    sf::Event event;
    event.type = sf::Event::JoystickMoved;
    event.joystickMove = {0, moved, position};
    return event;
}

TEST(PadActions, AButtonsPressOnAnyPadAndNothingElse)
{
    const Action start = Action::onJoystickPress(7);
    EXPECT_TRUE(start.isTriggeredBy(button(sf::Event::JoystickButtonPressed, 7)));
    EXPECT_TRUE(start.isTriggeredBy(button(sf::Event::JoystickButtonPressed, 7, 3)));
    EXPECT_FALSE(start.isTriggeredBy(button(sf::Event::JoystickButtonReleased, 7)));
    EXPECT_FALSE(start.isTriggeredBy(button(sf::Event::JoystickButtonPressed, 6)));
    sf::Event key;
    // The details of an sf::Event share storage, so the type has to decide: a key whose code is 7
    // must not pass for button 7.
    key.type = sf::Event::KeyPressed;
    key.key = {static_cast<sf::Keyboard::Key>(7), false, false, false, false};
    EXPECT_FALSE(start.isTriggeredBy(key));
}

TEST(PadActions, ThePadPushedOneWayPastHalfItsTravel)
{
    const Action left = Action::onJoystickPush(sf::Joystick::PovX, -1);
    const Action right = Action::onJoystickPush(sf::Joystick::PovX, 1);
    // A push counts from half of the 100 an axis travels, the half included: -50 triggers left,
    // while 49 falls one short for right.
    const struct
    {
        sf::Event event;
        bool left, right;
    } cases[] = {
        {axis(sf::Joystick::PovX, -100.f), true, false}, {axis(sf::Joystick::PovX, 100.f), false, true},
        {axis(sf::Joystick::PovX, -50.f), true, false},  {axis(sf::Joystick::PovX, 49.f), false, false},
        {axis(sf::Joystick::PovX, 0.f), false, false},   {axis(sf::Joystick::PovY, -100.f), false, false},
        {axis(sf::Joystick::X, 100.f), false, false},    {button(sf::Event::JoystickButtonPressed, 0), false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(left.isTriggeredBy(cases[i].event), cases[i].left);
        EXPECT_EQ(right.isTriggeredBy(cases[i].event), cases[i].right);
    }
}
} // namespace
