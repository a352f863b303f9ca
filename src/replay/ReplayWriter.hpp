// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "replay/Replay.hpp"

#include <string>

/// Writes a replay as the text of a replay file (see ReplayFormat.hpp).
class ReplayWriter
{
public:
    /// The whole file's text, checksum line included.
    static std::string text(const Replay& replay);
};
