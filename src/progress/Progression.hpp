// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/MapChoice.hpp"
#include "progress/RecordBook.hpp"

#include <cstddef>
#include <vector>

/// Where the player's progression stands among the maps to choose from: the place of the first
/// map the records hold no victory on, in the order the maps are offered. The first of all (0)
/// when none is won, and also when every one is: the chooser then starts over.
std::size_t firstMapNotWon(const std::vector<MapChoice>& maps, const RecordBook& records);
