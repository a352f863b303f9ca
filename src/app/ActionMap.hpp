// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Action.hpp"
#include "app/ActionCallbacks.hpp"

#include <SFML/Window/Event.hpp>

#include <map>
#include <string>
#include <vector>

namespace sf
{
class Window;
}

/// Named actions and the window events of the current step that may trigger them.
class ActionMap
{
public:
    /// The action with that identifier, created empty on first use.
    Action& operator[](const std::string& actionId);

    /// Forgets the previous step's events and takes every event pending in the window.
    void update(sf::Window& window);

    /// True when the current step has any event, whether it triggers an action or not.
    bool hasEvents() const { return !m_events.empty(); }

    /// The events of the current step, in arrival order.
    const std::vector<sf::Event>& events() const { return m_events; }

    /// Forgets the buffered events.
    void clearEvents();

    /// Buffers one event, as if it had been polled.
    void pushEvent(const sf::Event& event);

    /// True when a buffered event triggers the action.
    bool isActive(const std::string& actionId) const;

    /// Visits the actions in ascending order of their identifiers and, for each, runs its
    /// callbacks once per buffered event that triggers it, in event order.
    void invokeCallbacks(const ActionCallbacks& callbacks, sf::Window* window) const;

private:
    std::map<std::string, Action> m_actions; ///< Actions by identifier, kept sorted
    std::vector<sf::Event> m_events;         ///< Events of the current step, in arrival order
};
