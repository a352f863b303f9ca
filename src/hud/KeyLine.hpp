// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/KeyBindings.hpp"
#include "hud/KeyMap.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <string>
#include <vector>

/// A key's name as the keys lines show it: "Esc", "Space", "F11", "Backspace", "1", ",";
/// "?" for sf::Keyboard::Unknown.
std::string keyName(sf::Keyboard::Key key);

/// A keys line in UTF-8: each phrase's keys, as bound in `keys`, by name (or what it shows
/// instead) and its words, the phrases joined by `between`.
std::string keyLine(const std::vector<KeyPhrase>& phrases, const char* between, const KeyMap& keys);
