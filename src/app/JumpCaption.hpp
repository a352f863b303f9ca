#pragma once

#include "timeline/Timeline.hpp"

#include <string>

/// What the preview of a timeline entry says a jump there does and costs: "Now" for the present,
/// "Jump: 154 gold, 20 refunded" back in time, "Replays the game to here: free" ahead of it.
std::string jumpCaption(const JumpQuote& quote, bool ahead);
