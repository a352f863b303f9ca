// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/DeviceJoystickAxes.hpp"
#include "app/JoystickAxes.hpp"
#include "hud/BuildButton.hpp"
#include "hud/TimelineEntry.hpp"

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <optional>
#include <vector>

/// The game pad's side of the input: which pad is in use, and the pointer its left stick moves
/// over the picture, which the game draws while the pad is in use. The pad's buttons are actions
/// of the action map like the keys; this class only follows the pads and moves the pointer.
class GamepadInput
{
public:
    /// How far a stick must lean, of its 100, before the pointer moves: worn sticks rest a little
    /// off their middle.
    static constexpr float DeadZone = 20.f;

    /// How far an axis must move, of its 100, for the window to report it: the jitter of a stick
    /// at rest sends nothing, so a still screen is not drawn again for it. The pointer reads the
    /// sticks themselves, however little they move.
    static constexpr float MoveThreshold = 2.f;

    /// The longest frame the pointer moves for at once, so that a stalled frame does not throw
    /// the pointer across the screen.
    static inline const sf::Time LongestFrame = sf::milliseconds(100);

    /// The pointer's speed in pixels per second for a stick leaning by the share of its travel
    /// past the dead zone (0 to 1), held over for the time: slow and fine at a light touch,
    /// faster the further the stick leans and the longer it is held, so that a long way across
    /// the screen takes little more than a second.
    static float pointerSpeed(float deflection, sf::Time held);

    /// The pointer moves within a picture of that size, and starts in its middle.
    explicit GamepadInput(sf::Vector2f area);

    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Reads the sticks from the axes given instead of the devices; tests give their own.
    void readAxesFrom(const JoystickAxes& axes) { m_axes = &axes; }

    /// Follows the pads through a step's events: a pad's button or stick makes it the pad in use
    /// and shows the pointer; unplugging the pad in use hides it and lets go of the stick.
    void read(const std::vector<sf::Event>& events);

    /// Moves the pointer by the stick of the pad in use over a frame of the time given; true
    /// when the pointer moved or came into sight.
    bool advance(sf::Time frame);

    /// The mouse has moved to the point: the pointer hides, and waits there for the pad.
    void followMouse(sf::Vector2f point);

    /// Puts the pointer on the timeline entry beside the one it is on, to the left for a negative
    /// direction: from off the bar, beside the present entry. Returns where it went, none for an
    /// empty bar.
    std::optional<sf::Vector2f> pointAlongBar(const std::vector<TimelineEntry>& entries, int direction);

    /// The building type after the chosen one in the build menu, round at its ends; from none,
    /// the first for a positive direction and the last for a negative one.
    static int cycledBuildType(const std::vector<BuildButton>& buttons, int chosen, int direction);

    /// Where the pointer stands, in the picture's pixels.
    sf::Vector2f pointer() const { return m_pointer; }

    /// True while the pad is in use: its last input came after the mouse's last movement.
    bool pointerShown() const { return m_shown; }

    /// The joystick number of the pad in use, none before any pad's input or once it is unplugged.
    std::optional<unsigned> pad() const { return m_pad; }

private:
    /// The pad of that number has been used: it is the pad in use, and the pointer shows.
    void use(unsigned joystick);

    /// How far the pad's stick leans from its middle, of 100.
    float stickLean(unsigned joystick) const;

    DeviceJoystickAxes m_device;            ///< The sticks of the pads plugged in
    const JoystickAxes* m_axes = &m_device; ///< Where the sticks are read from
    sf::Vector2f m_area;                    ///< Size of the picture the pointer moves over
    sf::Vector2f m_pointer;                 ///< The pointer, in the picture's pixels
    bool m_shown = false;                   ///< The pointer is drawn
    std::optional<unsigned> m_pad;          ///< The pad in use
    sf::Time m_held;                        ///< How long the stick has leant past the dead zone
};
