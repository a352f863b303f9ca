// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/JoystickAxes.hpp"

/// The sticks of the pads plugged in, as the window's last look at its events left them.
class DeviceJoystickAxes : public JoystickAxes
{
public:
    bool isConnected(unsigned joystick) const override { return sf::Joystick::isConnected(joystick); }

    float position(unsigned joystick, sf::Joystick::Axis axis) const override
    {
        return sf::Joystick::getAxisPosition(joystick, axis);
    }
};
