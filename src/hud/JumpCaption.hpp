// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeline/Timeline.hpp"

#include <string>

/// What the preview of a timeline entry says a jump there does and costs: "Now" for the present,
/// "Jump: 154 gold, 20 refunded" back in time, "Replays the game to here: free" ahead of it.
std::string jumpCaption(const JumpQuote& quote, bool ahead);

/// What the preview of an earlier entry says when the gold does not pay for the jump there: its
/// price, and that the refund cannot help, since it comes only after the jump ("Needs 418 gold;
/// the 1 800 refund comes after the jump").
std::string unaffordableJumpCaption(const JumpQuote& quote);

/// A number with its thousands grouped by spaces: "1 800", "12 345 678".
std::string groupedNumber(unsigned long long number);
