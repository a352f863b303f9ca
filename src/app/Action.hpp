// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <vector>

/// A condition on window events that names a player command: an event type, a key, mouse button
/// or game pad button pressed (once per press, never while held), a game pad axis pushed one
/// way, or either of two actions.
class Action
{
public:
    /// Triggered by every event of the given type.
    static Action onEvent(sf::Event::EventType type);

    /// Triggered by the press of a key (the key-press event only).
    static Action onKeyPress(sf::Keyboard::Key key);

    /// Triggered by the press of a mouse button (the button-press event only).
    static Action onMousePress(sf::Mouse::Button button);

    /// Triggered by the press of a game pad's button, on any pad (the button-press event only).
    static Action onJoystickPress(unsigned button);

    /// Triggered when a game pad's axis, such as the D-pad's, moves to at least half its travel
    /// in the direction (negative: left or up as the pad reports it), on any pad.
    static Action onJoystickPush(sf::Joystick::Axis axis, int direction);

    /// An action that matches nothing.
    Action() = default;

    /// True when the event triggers this action.
    bool isTriggeredBy(const sf::Event& event) const;

    /// Either of two actions.
    friend Action operator||(const Action& lhs, const Action& rhs);

private:
    /// What this action tests.
    enum class Kind
    {
        Nothing,
        EventType,
        KeyPress,
        MousePress,
        JoystickPress,
        JoystickPush,
        Either
    };

    Kind m_kind = Kind::Nothing;                         ///< What is tested
    sf::Event::EventType m_eventType = sf::Event::Count; ///< Event type, for Kind::EventType
    int m_code = 0;                                      ///< Key, mouse or pad button, or pad axis
    int m_direction = 0;                                 ///< Way the axis is pushed, for Kind::JoystickPush
    std::vector<Action> m_operands;                      ///< The two actions, for Kind::Either
};
