// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/KeyMap.hpp"

#include "hud/KeyNames.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace
{
/// The row of the key bindings with that name.
std::optional<std::size_t> rowOf(const char* action)
{
    for (std::size_t row = 0; row < KeyBindings.size(); ++row)
    {
        if (std::strcmp(KeyBindings[row].action, action) == 0)
            return row;
    }
    return std::nullopt;
}

/// The row of the key bindings whose settings name is that word.
std::optional<std::size_t> rowOfWord(const std::string& word)
{
    for (std::size_t row = 0; row < KeyBindings.size(); ++row)
    {
        if (actionWord(KeyBindings[row].action) == word)
            return row;
    }
    return std::nullopt;
}

/// The key bindings' own keys of a row.
KeyMap::Keys ownKeys(std::size_t row)
{
    return KeyMap::Keys{KeyBindings[row].keys, KeyBindings[row].twins, false};
}

/// True when the two key sets have a key in common.
bool shareAKey(const KeyMap::Keys& one, const KeyMap::Keys& other)
{
    for (const auto* keys : {&one.named, &one.twins})
    {
        for (const sf::Keyboard::Key key : *keys)
        {
            if (std::count(other.named.begin(), other.named.end(), key) > 0 ||
                std::count(other.twins.begin(), other.twins.end(), key) > 0)
                return true;
        }
    }
    return false;
}
} // namespace

KeyMap::KeyMap()
{
    for (std::size_t row = 0; row < KeyBindings.size(); ++row)
        m_keys.push_back(ownKeys(row));
}

KeyMap::KeyMap(const std::vector<Settings::KeyChoice>& choices, std::ostream& warnings) : KeyMap()
{
    // For each action: the first line that names it (which of two clashing actions gives way),
    // whether a line of it names no key, and the keys its lines give.
    constexpr std::size_t NoLine = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> firstLines(m_keys.size(), NoLine);
    std::vector<bool> spoilt(m_keys.size(), false);
    std::vector<std::vector<sf::Keyboard::Key>> chosen(m_keys.size());
    for (std::size_t line = 0; line < choices.size(); ++line)
    {
        const Settings::KeyChoice& choice = choices[line];
        const std::optional<std::size_t> row = rowOfWord(choice.action);
        if (!row)
        {
            warnings << "quarantide: settings: key " << choice.action << ' ' << choice.key << ": there is no action '"
                     << choice.action << "': the line is ignored" << std::endl;
            continue;
        }
        firstLines[*row] = std::min(firstLines[*row], line);
        const std::optional<sf::Keyboard::Key> key = keyOfWord(choice.key);
        if (!key)
        {
            if (!spoilt[*row])
                warnings << "quarantide: settings: key " << choice.action << ' ' << choice.key << ": there is no key '"
                         << choice.key << "': " << choice.action << " keeps its own keys" << std::endl;
            spoilt[*row] = true;
            continue;
        }
        std::vector<sf::Keyboard::Key>& named = chosen[*row];
        if (std::count(named.begin(), named.end(), *key) == 0)
            named.push_back(*key);
    }
    for (std::size_t row = 0; row < m_keys.size(); ++row)
    {
        if (!spoilt[row] && !chosen[row].empty())
            m_keys[row] = Keys{chosen[row], {}, true};
    }
    settleClashes(firstLines, warnings);
}

void KeyMap::settleClashes(const std::vector<std::size_t>& firstLines, std::ostream& warnings)
{
    // Each round gives one chosen action its own keys back, so the rounds end; the bindings' own
    // keys never clash.
    for (;;)
    {
        std::optional<std::size_t> undone;
        std::size_t other = 0;
        for (std::size_t one = 0; one < m_keys.size() && !undone; ++one)
        {
            for (std::size_t two = one + 1; two < m_keys.size() && !undone; ++two)
            {
                const bool sameScreen = (KeyBindings[one].screens & KeyBindings[two].screens) != 0;
                if (!sameScreen || (!m_keys[one].chosen && !m_keys[two].chosen) || !shareAKey(m_keys[one], m_keys[two]))
                    continue;
                // Of two chosen actions, the one the file names later is the one that clashes.
                const bool undoTwo = m_keys[two].chosen && (!m_keys[one].chosen || firstLines[two] > firstLines[one]);
                undone = undoTwo ? two : one;
                other = undoTwo ? one : two;
            }
        }
        if (!undone)
            return;
        warnings << "quarantide: settings: " << actionWord(KeyBindings[*undone].action) << " has a key of "
                 << actionWord(KeyBindings[other].action) << ": " << actionWord(KeyBindings[*undone].action)
                 << " keeps its own keys" << std::endl;
        m_keys[*undone] = ownKeys(*undone);
    }
}

const KeyMap::Keys* KeyMap::find(const char* action) const
{
    const std::optional<std::size_t> row = rowOf(action);
    return row ? &m_keys[*row] : nullptr;
}

const std::vector<sf::Keyboard::Key>& KeyMap::namedKeys(const char* action) const
{
    static const std::vector<sf::Keyboard::Key> None;
    const Keys* keys = find(action);
    return keys ? keys->named : None;
}

std::vector<sf::Keyboard::Key> KeyMap::allKeys(const char* action) const
{
    const Keys* keys = find(action);
    if (!keys)
        return {};
    std::vector<sf::Keyboard::Key> all = keys->named;
    all.insert(all.end(), keys->twins.begin(), keys->twins.end());
    return all;
}
