// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/JoystickAxes.hpp"

#include <map>
#include <set>
#include <utility>

/// Game pads as a test sets them: which are plugged in, and where their axes stand. None is
/// plugged in at first, whatever devices the machine has.
class FakeJoystickAxes : public JoystickAxes
{
public:
    bool isConnected(unsigned joystick) const override { return m_plugged.count(joystick) > 0; }

    float position(unsigned joystick, sf::Joystick::Axis axis) const override
    {
        if (!isConnected(joystick))
            return 0.f;
        const auto found = m_axes.find({joystick, axis});
        return found == m_axes.end() ? 0.f : found->second;
    }

    /// Plugs the pad in, or unplugs it; its axes keep their positions for when it comes back.
    void plug(unsigned joystick, bool plugged)
    {
        if (plugged)
            m_plugged.insert(joystick);
        else
            m_plugged.erase(joystick);
    }

    /// Leans the pad's left stick.
    void lean(unsigned joystick, float x, float y)
    {
        m_axes[{joystick, sf::Joystick::X}] = x;
        m_axes[{joystick, sf::Joystick::Y}] = y;
    }

private:
    std::set<unsigned> m_plugged;                                    ///< The pads plugged in
    std::map<std::pair<unsigned, sf::Joystick::Axis>, float> m_axes; ///< Axis positions by pad and axis
};
