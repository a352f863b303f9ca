// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Action.hpp"

#include <vector>

/// One control of a game pad and the actions of the action map it triggers, which the keys and
/// the mouse trigger too: the pad takes no way of its own into the game.
struct GamepadButton
{
    const char* name;                 ///< The control as the manual names it
    Action press;                     ///< What the pad sends for it
    std::vector<const char*> actions; ///< The actions it triggers, each where it has a meaning
};

/// Every control of the game pad, numbered as SFML numbers the buttons of common pads
/// (Xbox-style on Linux: 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 Back, 7 Start; the D-pad is the
/// PovX axis). The left stick moves the pad pointer, which "pad click" clicks at.
inline const std::vector<GamepadButton> GamepadButtons = {
    {"A", Action::onJoystickPress(0), {"pad click"}},
    // B puts the chosen building down in play, and goes back to the maps from an end screen.
    {"B", Action::onJoystickPress(1), {"clear", "maps"}},
    {"X", Action::onJoystickPress(2), {"next entry"}},
    {"Y", Action::onJoystickPress(3), {"speed"}},
    {"LB", Action::onJoystickPress(4), {"previous building"}},
    {"RB", Action::onJoystickPress(5), {"next building"}},
    {"Start", Action::onJoystickPress(7), {"pause"}},
    // The D-pad turns the title screen's chooser and, in play, walks the pointer along the bar.
    {"D-pad left", Action::onJoystickPush(sf::Joystick::PovX, -1), {"previous map", "earlier entry"}},
    {"D-pad right", Action::onJoystickPush(sf::Joystick::PovX, 1), {"next map", "later entry"}},
};
