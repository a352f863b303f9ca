// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"
#include "replay/ReplayError.hpp"

#include <string>
#include <string_view>

/// Reads a replay file (see ReplayFormat.hpp), checking everything: a file that is not a whole,
/// untouched replay of this revision, or that holds something no game could have recorded, is
/// refused with a ReplayError saying what is wrong.
class ReplayReader
{
public:
    /// Largest replay file read, in bytes.
    static constexpr std::size_t MaxFileBytes = 64u * 1024u * 1024u;

    /// The replay in a file's text.
    static Replay read(std::string_view text);

    /// The replay in a file; a file that is missing, unreadable, not a regular file or too large
    /// is refused too.
    static Replay readFile(const std::string& path);
};
