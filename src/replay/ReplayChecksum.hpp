// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

/// Checksum of a replay file's content (64-bit FNV-1a): the file's last line holds it, so that a
/// changed byte anywhere above shows.
inline std::uint64_t replayChecksum(std::string_view content)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : content)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
