// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/KeyBindings.hpp"
#include "progress/Settings.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <ostream>
#include <string>
#include <vector>

/// The keys each keyboard action answers to in this run: the key bindings' own, or the keys
/// the player gave it in the settings file. The game binds its actions and draws its keys lines
/// from it.
class KeyMap
{
public:
    /// The keys of one action.
    struct Keys
    {
        std::vector<sf::Keyboard::Key> named; ///< Named by the keys lines, in order
        std::vector<sf::Keyboard::Key> twins; ///< Doing the same, left unnamed
        bool chosen = false;                  ///< Given by the player's `key` lines
    };

    /// Every action with the key bindings' own keys.
    KeyMap();

    /// The player's `key` lines over the key bindings' keys. Each line gives its action one
    /// more key, in place of the action's own keys. An action whose line names no action or no
    /// key, or whose key another action that acts on the same screen has too, keeps its own
    /// keys instead, and one line on `warnings` says so; the other actions keep their lines.
    KeyMap(const std::vector<Settings::KeyChoice>& choices, std::ostream& warnings);

    /// The keys named for an action, in order; none for an action the bindings do not have.
    const std::vector<sf::Keyboard::Key>& namedKeys(const char* action) const;

    /// Every key that triggers an action: its named keys, then its twins.
    std::vector<sf::Keyboard::Key> allKeys(const char* action) const;

private:
    /// The keys of the action with that name; null for one the bindings do not have.
    const Keys* find(const char* action) const;

    /// Gives every chosen action that shares a key with another action on a screen of both its
    /// own keys back, one warning line each, until no two actions clash.
    void settleClashes(const std::vector<std::size_t>& firstLines, std::ostream& warnings);

    std::vector<Keys> m_keys; ///< The keys of each row of the key bindings, in their order
};
