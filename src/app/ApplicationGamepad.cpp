// SPDX-License-Identifier: GPL-3.0-or-later

// The Application's game pad: its controls trigger the actions the keys and the mouse trigger,
// its pointer clicks and hovers as the mouse does, and all of it ends in the same commands.

#include "app/Application.hpp"

#include "app/GamepadButtons.hpp"

void Application::bindGamepad()
{
    for (const GamepadButton& button : GamepadButtons)
    {
        for (const char* action : button.actions)
            m_actions[action] = m_actions[action] || button.press;
    }

    // A new end screen takes no click or button until it could be read, as for the mouse and keys.
    const auto whenTaken = [this](std::function<void()> act)
    {
        return [this, act](ActionContext)
        {
            if (!gameEnded() || m_end.settled())
                act();
        };
    };
    m_actionCallbacks.connect("pad click", whenTaken([this] { clickAt(m_gamepad.pointer()); }));
    for (const auto& [action, direction] : {std::pair{"previous building", -1}, std::pair{"next building", 1}})
    {
        m_actionCallbacks.connect(action, whenTaken(
                                              [this, direction = direction] {
                                                  apply(Command::chooseBuilding(GamepadInput::cycledBuildType(
                                                      m_hud.buttons, m_selectedBuildType, direction)));
                                              }));
    }
    // Along the timeline bar the pointer shows each entry's jump price, as pointing at it does.
    for (const auto& [action, direction] : {std::pair{"earlier entry", -1}, std::pair{"later entry", 1}})
    {
        m_actionCallbacks.connect(action,
                                  [this, direction = direction](ActionContext)
                                  {
                                      if (m_gameState != Playing)
                                          return;
                                      if (const std::optional<sf::Vector2f> point =
                                              m_gamepad.pointAlongBar(m_hud.entries, direction))
                                          m_play.hover(*point);
                                  });
    }
}

void Application::invokeActions()
{
    m_gamepad.read(m_actions.events());
    m_actions.invokeCallbacks(m_actionCallbacks, &m_window);
}

bool Application::advanceGamepad(sf::Time frame)
{
    if (!m_gamepad.advance(frame))
        return false;
    m_play.hover(m_gamepad.pointer());
    return true;
}
