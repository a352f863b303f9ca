// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <optional>
#include <string>
#include <string_view>

/// A key's name as the settings file writes it: SFML's own name of the key ("A", "Num1",
/// "Numpad1", "Space", "F11", "Hyphen"); empty for sf::Keyboard::Unknown.
std::string keyWord(sf::Keyboard::Key key);

/// The key a settings name stands for: SFML's name of it, or one of SFML's older names
/// ("Return", "BackSpace", "Dash", "SemiColon", "BackSlash"); none for any other word and for
/// "Unknown", which stands for every key without a code of its own.
std::optional<sf::Keyboard::Key> keyOfWord(std::string_view word);

/// An action's name as the settings file writes it: one word, its spaces written as hyphens
/// ("next map" is "next-map").
std::string actionWord(const char* action);
