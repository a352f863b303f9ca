// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeline/Ending.hpp"

/// One step of a forward jump's fast-forward, as the game around the session is told of it.
struct FastForwardStep
{
    Ending ending = Ending::None; ///< The end of the game, if this step's recording brought it
    unsigned done = 0;            ///< Steps fast-forwarded so far, this one included; 0 as it starts
    unsigned total = 0;           ///< Steps the whole fast-forward takes if nothing stops it

    /// Share of the fast-forward done, from 0 to 1.
    float share() const { return total == 0 ? 1.f : static_cast<float>(done) / static_cast<float>(total); }
};
