// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TileMap.hpp"
#include "sim/TileType.hpp"

#include <string>

/// The text of a map packed full, by default the largest the game reads: a checkerboard of
/// buildings of one type and creatures, the creatures of every fourth column humans and the
/// others zombies. At 256 x 256 tiles that is 32 768 buildings, 24 576 zombies and 8 192 humans,
/// each beside the others from the first step, with no wall to part them.
inline std::string packedMap(TileType building = MineSite, unsigned side = TileMap::MaxSide)
{
    std::string text = std::to_string(side) + "\n";
    text.reserve(text.size() + 2 * static_cast<std::size_t>(side) * side);
    for (unsigned row = 0; row < side; ++row)
    {
        for (unsigned column = 0; column < side; ++column)
        {
            const unsigned code = (column + row) % 2 == 0 ? building : column % 4 == 1 ? HumanStart : ZombieStart;
            text += static_cast<char>('0' + code);
            text += column + 1 < side ? ' ' : '\n';
        }
    }
    return text;
}
