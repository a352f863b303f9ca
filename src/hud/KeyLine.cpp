// SPDX-License-Identifier: GPL-3.0-or-later

// The keys lines drawn for the player, built from the key bindings the game answers to.

#include "hud/KeyLine.hpp"

#include "hud/KeyNames.hpp"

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
    switch (key)
    {
    case sf::Keyboard::Escape:
        return "Esc";
    case sf::Keyboard::Return:
        return "Enter";
    // The "=" key is the "+" key, Shift or not.
    case sf::Keyboard::Hyphen:
    case sf::Keyboard::Subtract:
        return "-";
    case sf::Keyboard::Equal:
    case sf::Keyboard::Add:
        return "+";
    // Keys that stand for a symbol show it: the layout gives the code by the symbol.
    case sf::Keyboard::Comma:
        return ",";
    case sf::Keyboard::Period:
        return ".";
    case sf::Keyboard::Semicolon:
        return ";";
    case sf::Keyboard::Quote:
        return "'";
    case sf::Keyboard::Slash:
    case sf::Keyboard::Divide:
        return "/";
    case sf::Keyboard::Backslash:
        return "\\";
    case sf::Keyboard::LBracket:
        return "[";
    case sf::Keyboard::RBracket:
        return "]";
    case sf::Keyboard::Tilde:
        return "`";
    case sf::Keyboard::Multiply:
        return "*";
    default:
    {
        // The others by the name the settings file gives them ("Space", "Left", "PageUp").
        const std::string word = keyWord(key);
        return word.empty() ? "?" : word;
    }
    }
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
