// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// One recorded entry of a line of play, as a plot of the futures draws it: when it was recorded
/// and the creatures it held.
struct FuturePoint
{
    int entry = 0;     ///< The entry's time-point index
    unsigned step = 0; ///< Game time of the entry, in steps of the play clock
    int humans = 0;    ///< Humans alive
    int zombies = 0;   ///< Zombies
    int corpses = 0;   ///< Corpses
};
