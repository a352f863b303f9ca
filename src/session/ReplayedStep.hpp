// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeline/Ending.hpp"

/// One step of a forward replay, as the game around the session is told of it.
struct ReplayedStep
{
    Ending ending = Ending::None; ///< The end of the game, if this step's recording brought it
    unsigned done = 0;            ///< Steps replayed so far, this one included; 0 as the replay starts
    unsigned total = 0;           ///< Steps the whole replay takes if nothing stops it

    /// Share of the replay done, from 0 to 1.
    float share() const { return total == 0 ? 1.f : static_cast<float>(done) / static_cast<float>(total); }
};
