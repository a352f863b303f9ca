// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeline/Timeline.hpp"

#include <cstddef>
#include <string>

/// What the preview of an entry of the future left behind by a jump back says: how many humans
/// it held, and that a jump there replays the game from now, with its price: "Left behind:
/// 12 humans here. Replays from now: free".
std::string leftBehindCaption(std::size_t humans, const JumpQuote& quote);
