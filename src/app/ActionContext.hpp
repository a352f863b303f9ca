// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Event.hpp>

#include <string>

namespace sf
{
class Window;
}

/// What a callback learns about the action that triggered it.
struct ActionContext
{
    sf::Window* window = nullptr; ///< Window the event came from, if any
    sf::Event event{};            ///< The event that triggered the action
    std::string actionId;         ///< Identifier of the triggered action
};
