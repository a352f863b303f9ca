// SPDX-License-Identifier: GPL-3.0-or-later

// The keys lines drawn for the player, built from the key bindings the game answers to.

#include "hud/KeyLine.hpp"

#include "hud/KeyNames.hpp"

#include <array>
#include <utility>

namespace
{
/// Keys shown otherwise than by their names in the settings file. Keys that stand for a symbol
/// show it: the layout gives the code by the symbol. The "=" key is the "+" key, Shift or not.
constexpr std::array<std::pair<sf::Keyboard::Key, const char*>, 16> ShortNames = {{
    {sf::Keyboard::Escape, "Esc"},
    {sf::Keyboard::Multiply, "*"},
    {sf::Keyboard::Hyphen, "-"},
    {sf::Keyboard::Subtract, "-"},
    {sf::Keyboard::Equal, "+"},
    {sf::Keyboard::Add, "+"},
    {sf::Keyboard::Comma, ","},
    {sf::Keyboard::Period, "."},
    {sf::Keyboard::Semicolon, ";"},
    {sf::Keyboard::Quote, "'"},
    {sf::Keyboard::Slash, "/"},
    {sf::Keyboard::Divide, "/"},
    {sf::Keyboard::Backslash, "\\"},
    {sf::Keyboard::LBracket, "["},
    {sf::Keyboard::RBracket, "]"},
    {sf::Keyboard::Tilde, "`"},
}};
} // namespace

std::string keyName(sf::Keyboard::Key key)
{
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z)
        return std::string(1, static_cast<char>('A' + (key - sf::Keyboard::A)));
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9)
        return std::string(1, static_cast<char>('0' + (key - sf::Keyboard::Num0)));
    if (key >= sf::Keyboard::Numpad0 && key <= sf::Keyboard::Numpad9)
        return "Keypad " + std::to_string(key - sf::Keyboard::Numpad0);
    if (key >= sf::Keyboard::F1 && key <= sf::Keyboard::F15)
        return "F" + std::to_string(key - sf::Keyboard::F1 + 1);
    for (const auto& [shown, name] : ShortNames)
    {
        if (shown == key)
            return name;
    }
    // The others by the name the settings file gives them ("Space", "Left", "PageUp").
    const std::string word = keyWord(key);
    return word.empty() ? "?" : word;
}

std::string keyLine(const std::vector<KeyPhrase>& phrases, const char* between, const KeyMap& keys)
{
    std::string line;
    for (const KeyPhrase& phrase : phrases)
    {
        if (!line.empty())
            line += between;
        if (phrase.pressed)
        {
            line += phrase.pressed;
        }
        else
        {
            bool first = true;
            for (const char* action : phrase.actions)
            {
                for (sf::Keyboard::Key key : keys.namedKeys(action))
                {
                    if (!first)
                        line += phrase.keysBetween;
                    line += keyName(key);
                    first = false;
                }
            }
        }
        line += phrase.words;
    }
    return line;
}
