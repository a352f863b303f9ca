// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Joystick.hpp>

/// Where the sticks of the game pads stand now: what the pad pointer reads each frame, since a
/// stick held still sends no event. The game reads the devices; a test gives its own positions.
class JoystickAxes
{
public:
    virtual ~JoystickAxes() = default;

    /// True while the joystick of that number is plugged in.
    virtual bool isConnected(unsigned joystick) const = 0;

    /// Position of the axis of that joystick, from -100 to 100; 0 for one not plugged in.
    virtual float position(unsigned joystick, sf::Joystick::Axis axis) const = 0;
};
