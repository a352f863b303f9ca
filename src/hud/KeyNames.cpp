// SPDX-License-Identifier: GPL-3.0-or-later

// The one table of the keys' names in the settings file.

#include "hud/KeyNames.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
using Key = sf::Keyboard::Key;

/// The names of the keys outside the letters, the top row's digits, the keypad's digits and
/// the function keys, which are named by rule.
constexpr std::array<std::pair<Key, std::string_view>, 45> NamedKeys = {{
    {sf::Keyboard::Escape, "Escape"},
    {sf::Keyboard::LControl, "LControl"},
    {sf::Keyboard::LShift, "LShift"},
    {sf::Keyboard::LAlt, "LAlt"},
    {sf::Keyboard::LSystem, "LSystem"},
    {sf::Keyboard::RControl, "RControl"},
    {sf::Keyboard::RShift, "RShift"},
    {sf::Keyboard::RAlt, "RAlt"},
    {sf::Keyboard::RSystem, "RSystem"},
    {sf::Keyboard::Menu, "Menu"},
    {sf::Keyboard::LBracket, "LBracket"},
    {sf::Keyboard::RBracket, "RBracket"},
    {sf::Keyboard::Semicolon, "Semicolon"},
    {sf::Keyboard::Comma, "Comma"},
    {sf::Keyboard::Period, "Period"},
    {sf::Keyboard::Quote, "Quote"},
    {sf::Keyboard::Slash, "Slash"},
    {sf::Keyboard::Backslash, "Backslash"},
    {sf::Keyboard::Tilde, "Tilde"},
    {sf::Keyboard::Equal, "Equal"},
    {sf::Keyboard::Hyphen, "Hyphen"},
    {sf::Keyboard::Space, "Space"},
    {sf::Keyboard::Enter, "Enter"},
    {sf::Keyboard::Backspace, "Backspace"},
    {sf::Keyboard::Tab, "Tab"},
    {sf::Keyboard::PageUp, "PageUp"},
    {sf::Keyboard::PageDown, "PageDown"},
    {sf::Keyboard::End, "End"},
    {sf::Keyboard::Home, "Home"},
    {sf::Keyboard::Insert, "Insert"},
    {sf::Keyboard::Delete, "Delete"},
    {sf::Keyboard::Add, "Add"},
    {sf::Keyboard::Subtract, "Subtract"},
    {sf::Keyboard::Multiply, "Multiply"},
    {sf::Keyboard::Divide, "Divide"},
    {sf::Keyboard::Left, "Left"},
    {sf::Keyboard::Right, "Right"},
    {sf::Keyboard::Up, "Up"},
    {sf::Keyboard::Down, "Down"},
    {sf::Keyboard::Pause, "Pause"},
    // SFML's older names of the same keys, read but never written.
    {sf::Keyboard::Enter, "Return"},
    {sf::Keyboard::Backspace, "BackSpace"},
    {sf::Keyboard::Hyphen, "Dash"},
    {sf::Keyboard::Semicolon, "SemiColon"},
    {sf::Keyboard::Backslash, "BackSlash"},
}};

/// The number after a prefix ("F11" after "F"), when the rest of the word is one.
std::optional<int> numberAfter(std::string_view word, std::string_view prefix)
{
    // A word equal to the prefix is refused too, so a bare "F" holds no number and stays free to
    // be the letter key.
    if (word.size() <= prefix.size() || word.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view digits = word.substr(prefix.size());
    // Two digits at most and no leading zero give each number one spelling: "F1" is read, "F01" is
    // not, while "Num0" keeps its single zero. "Numpad1" tried with the prefix "Num" leaves
    // "pad1", four characters, and stops here.
    if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0'))
        return std::nullopt;
    int number = 0;
    for (const char c : digits)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        // For "F11" the number goes from 1 to 1 * 10 + 1 = 11.
        number = number * 10 + (c - '0');
    }
    return number;
}
} // namespace

// Tries the rules for letters, digits and function keys before the table. What it writes must be
// readable by keyOfWord, so a change to a rule here needs the same change there.
std::string keyWord(Key key)
{
    // This and the ranges below rely on SFML numbering each group of keys consecutively: C lies 2
    // past A, which gives 'A' + 2.
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z)
        return std::string(1, static_cast<char>('A' + (key - sf::Keyboard::A)));
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9)
        return "Num" + std::to_string(key - sf::Keyboard::Num0);
    if (key >= sf::Keyboard::Numpad0 && key <= sf::Keyboard::Numpad9)
        return "Numpad" + std::to_string(key - sf::Keyboard::Numpad0);
    // F1 has offset 0, hence the 1 added: F11 lies 10 past F1 and gives "F11".
    if (key >= sf::Keyboard::F1 && key <= sf::Keyboard::F15)
        return "F" + std::to_string(key - sf::Keyboard::F1 + 1);
    // The first name of a key is its own; the older names come after.
    for (const auto& [named, word] : NamedKeys)
    {
        if (named == key)
            return std::string(word);
    }
    // keyName tests for this empty word and shows "?" in its place.
    return "";
}

// Matching is exact, case included: "space" finds no key. KeyMap then warns and leaves the action
// its own keys.
std::optional<Key> keyOfWord(std::string_view word)
{
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z')
        return static_cast<Key>(sf::Keyboard::A + (word[0] - 'A'));
    // The number may have two digits, so "Num10" parses as 10; the bound keeps it from becoming a
    // code beyond Num9.
    if (const auto digit = numberAfter(word, "Num"); digit && *digit <= 9)
        return static_cast<Key>(sf::Keyboard::Num0 + *digit);
    if (const auto digit = numberAfter(word, "Numpad"); digit && *digit <= 9)
        return static_cast<Key>(sf::Keyboard::Numpad0 + *digit);
    // "F0" and "F16" parse as numbers but lie outside the keys, so they fall through to the table
    // and find nothing there.
    if (const auto number = numberAfter(word, "F"); number && *number >= 1 && *number <= 15)
        return static_cast<Key>(sf::Keyboard::F1 + *number - 1);
    for (const auto& [key, named] : NamedKeys)
    {
        // Every row counts here, older names included, so "Return" and "Enter" both give the Enter
        // key.
        if (named == word)
            return key;
    }
    return std::nullopt;
}

// KeyMap finds an action by comparing this word with the player's, so two actions differing only
// in a space against a hyphen would collide, and the earlier row would win.
std::string actionWord(const char* action)
{
    std::string word(action);
    std::replace(word.begin(), word.end(), ' ', '-');
    return word;
}
