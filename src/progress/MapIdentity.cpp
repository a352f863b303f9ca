// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/MapIdentity.hpp"

#include "sim/TileMap.hpp"

#include <cstdint>

namespace
{
/// The 64-bit FNV-1a hash's starting value and multiplier.
constexpr std::uint64_t FnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t FnvPrime = 0x100000001b3ull;

/// Folds a number into the hash as four bytes, least significant first, so that the key does
/// not depend on the machine's byte order.
void hashNumber(std::uint64_t& hash, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte)
    {
        hash ^= (value >> (8 * byte)) & 0xffu;
        hash *= FnvPrime;
    }
}
} // namespace

std::string mapContentKey(const TileMap& map)
{
    std::uint64_t hash = FnvOffsetBasis;
    hashNumber(hash, map.side);
    for (const unsigned code : map.tiles)
        hashNumber(hash, code);

    static const char digits[] = "0123456789abcdef";
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        key[static_cast<std::size_t>(i)] = digits[hash & 0xfu];
    return key;
}

std::string mapFileContentKey(const std::string& path)
{
    TileMap map;
    if (!map.loadFromFile(path))
        return {};
    return mapContentKey(map);
}
