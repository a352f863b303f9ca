// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/NoJumpResult.hpp"

#include <optional>
#include <string>

class GameSession;

/// What the player's jumps back bought, for the end screen: the humans alive at the end of the
/// game against those alive at the end of the game without the jumps.
struct JumpWorth
{
    bool known = false;  ///< False while the game without the jumps is still being played
    int jumpsBack = 0;   ///< N: jumps back taken, entering branches included
    int humansSaved = 0; ///< M: humans alive at the end, less those the game without jumps kept
    /// The end screen's line: "Your N jumps back saved M humans"; "... saved no human" when M is
    /// 0 and "... cost M humans" when the jumps lost humans; "You never jumped back" when N is 0,
    /// whatever the game without jumps says. Empty while not known.
    std::string words;

    /// The worth of the jumps from their number, the humans alive at the end of the game, and the
    /// game without jumps once it is played out.
    static JumpWorth of(int jumpsBack, int humansAtEnd, const std::optional<NoJumpResult>& noJump);

    /// The worth of the jumps of the session's game, now that it has ended: the humans of its
    /// live world against its game without jumps.
    static JumpWorth of(const GameSession& session);
};
