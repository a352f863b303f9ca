// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileType.hpp"

#include <string>
#include <vector>

/// The text of a map where turrets ring a walled-up nest of zombies: every turret has dozens of
/// zombies within its range and none in sight, so it looks for a target at every step and never
/// fires. The humans sit in a sealed room of their own, so the game never ends. 40 x 40 tiles:
/// a nest of 14 x 14 zombies inside a ring of wall, 24 turrets two tiles outside it, 12 humans.
inline std::string blindTurretsMap()
{
    const unsigned side = 40;
    std::vector<std::string> rows(side, std::string(side, '0'));
    const auto set = [&](unsigned column, unsigned row, TileType code) { rows[row][column] = char('0' + code); };
    for (unsigned i = 0; i < side; ++i)
    {
        set(i, 0, Wall);
        set(i, side - 1, Wall);
        set(0, i, Wall);
        set(side - 1, i, Wall);
    }
    // The nest: a ring of wall from 12 to 27, full of zombies inside.
    for (unsigned i = 12; i <= 27; ++i)
    {
        set(i, 12, Wall);
        set(i, 27, Wall);
        set(12, i, Wall);
        set(27, i, Wall);
    }
    for (unsigned row = 13; row <= 26; ++row)
    {
        for (unsigned column = 13; column <= 26; ++column)
            set(column, row, ZombieStart);
    }
    // The turrets, two tiles outside the ring on each side.
    for (unsigned i = 12; i <= 27; i += 3)
    {
        set(i, 10, TurretSite);
        set(i, 29, TurretSite);
        set(10, i, TurretSite);
        set(29, i, TurretSite);
    }
    // The humans' sealed room in the top left corner.
    for (unsigned i = 1; i <= 9; ++i)
    {
        set(i, 6, Wall);
        set(9, i <= 6 ? i : 6, Wall);
    }
    for (unsigned column = 2; column <= 7; ++column)
    {
        set(column, 2, HumanStart);
        set(column, 4, HumanStart);
    }

    std::string text = std::to_string(side) + "\n";
    for (const std::string& row : rows)
    {
        for (char code : row)
        {
            text += code;
            text += ' ';
        }
        text += '\n';
    }
    return text;
}
