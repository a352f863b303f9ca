// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ActionMap.hpp"

#include <SFML/Window/Window.hpp>

// Buffers one step's events and matches them against named actions. The buffer is filled by
// update, or by clearEvents and pushEvent, before isActive or invokeCallbacks reads it. Reading
// removes nothing, so several actions can answer the same event.
Action& ActionMap::operator[](const std::string& actionId)
{
    return m_actions[actionId];
}

void ActionMap::update(sf::Window& window)
{
    clearEvents();
    sf::Event event;
    while (window.pollEvent(event))
        pushEvent(event);
}

void ActionMap::clearEvents()
{
    m_events.clear();
}

void ActionMap::pushEvent(const sf::Event& event)
{
    m_events.push_back(event);
}

bool ActionMap::isActive(const std::string& actionId) const
{
    // An unknown identifier is simply inactive; find adds no entry, unlike operator[].
    const auto found = m_actions.find(actionId);
    if (found == m_actions.end())
        return false;
    for (const sf::Event& event : m_events)
    {
        if (found->second.isTriggeredBy(event))
            return true;
    }
    return false;
}

void ActionMap::invokeCallbacks(const ActionCallbacks& callbacks, sf::Window* window) const
{
    for (const auto& [actionId, action] : m_actions)
    {
        for (const sf::Event& event : m_events)
        {
            // Two matching presses in one step run the callbacks twice, but one event matching
            // both sides of an Either action runs them once.
            if (action.isTriggeredBy(event))
                callbacks.trigger(ActionContext{window, event, actionId});
        }
    }
}
