// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

/// Place of the lowest bit set in the bits, which are not all clear: a row of tiles held as bits
/// is read a tile at a time from its first.
inline unsigned lowestBit(std::uint32_t bits)
{
    return static_cast<unsigned>(__builtin_ctz(bits));
}
