// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Action.hpp"

// Builds conditions on window events and tests events against them. Each factory starts from a
// default action and sets the kind with just the fields that kind reads; isTriggeredBy then
// switches on the kind to pick its test. Testing changes nothing in the action, so one action can
// be asked about many events. Joining with || stores copies of both sides, so a longer chain
// becomes a tree that is tested recursively.
Action Action::onEvent(sf::Event::EventType type)
{
    Action action;
    action.m_kind = Kind::EventType;
    action.m_eventType = type;
    return action;
}

Action Action::onKeyPress(sf::Keyboard::Key key)
{
    Action action;
    action.m_kind = Kind::KeyPress;
    action.m_code = key;
    return action;
}

Action Action::onMousePress(sf::Mouse::Button button)
{
    Action action;
    action.m_kind = Kind::MousePress;
    action.m_code = button;
    return action;
}

Action Action::onJoystickPress(unsigned button)
{
    Action action;
    action.m_kind = Kind::JoystickPress;
    action.m_code = static_cast<int>(button);
    return action;
}

Action Action::onJoystickPush(sf::Joystick::Axis axis, int direction)
{
    Action action;
    action.m_kind = Kind::JoystickPush;
    action.m_code = axis;
    // Only the sign is kept, so -3 becomes -1 and the threshold in isTriggeredBy does not scale;
    // zero counts as positive.
    action.m_direction = direction < 0 ? -1 : 1;
    return action;
}

bool Action::isTriggeredBy(const sf::Event& event) const
{
    switch (m_kind)
    {
    case Kind::EventType:
        return event.type == m_eventType;
    case Kind::KeyPress:
        return event.type == sf::Event::KeyPressed && event.key.code == m_code;
    case Kind::MousePress:
        return event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == m_code;
    case Kind::JoystickPress:
        return event.type == sf::Event::JoystickButtonPressed &&
               event.joystickButton.button == static_cast<unsigned>(m_code);
    // With direction -1, a position of -70 gives 70 and triggers, while 70 gives -70 and does not.
    case Kind::JoystickPush:
        // A D-pad reports its axis only when it changes: each push past half way is one press.
        return event.type == sf::Event::JoystickMoved && event.joystickMove.axis == m_code &&
               event.joystickMove.position * static_cast<float>(m_direction) >= 50.f;
    case Kind::Either:
        // Only operator|| sets this kind, always with two operands, so both indices exist.
        return m_operands[0].isTriggeredBy(event) || m_operands[1].isTriggeredBy(event);
    case Kind::Nothing:
        break;
    }
    return false;
}

Action operator||(const Action& lhs, const Action& rhs)
{
    Action action;
    action.m_kind = Action::Kind::Either;
    action.m_operands = {lhs, rhs};
    return action;
}
