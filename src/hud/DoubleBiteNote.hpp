// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TimeStep.hpp"

/// What the map says for a moment where two zombies bit one human in the same step: each bite
/// makes a zombie, so the human turns into two, which would look like a fault unexplained.
inline constexpr const char* DoubleBiteNote = "Bitten by two zombies at once: two zombies rise";

/// Steps the note shows for after the bite: two seconds.
inline constexpr unsigned DoubleBiteNoteSteps = 2 * StepsPerSecond;
