// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/Command.hpp"

#include <cstdint>

/// A command of the played game with the steps played before it (steps a forward jump
/// fast-forwards through not counted): what a replay holds, one per command.
struct TimedCommand
{
    std::uint32_t step = 0; ///< Steps played before it
    Command command;        ///< What the player did

    bool operator==(const TimedCommand& other) const { return step == other.step && command == other.command; }
};
