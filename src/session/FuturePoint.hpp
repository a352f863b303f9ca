// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// One recorded entry of a line of play, as a plot of the futures draws it: when it was recorded
/// and the creatures it held; with its buildings and the gold paid for them, what the timeline
/// bar shows of it.
struct FuturePoint
{
    int entry = 0;      ///< The entry's time-point index, 0 for the start of the game
    unsigned step = 0;  ///< Game time of the entry, in steps of the play clock
    int humans = 0;     ///< Humans alive
    int zombies = 0;    ///< Zombies
    int corpses = 0;    ///< Corpses
    int turrets = 0;    ///< Turrets
    int barricades = 0; ///< Barricades
    int goldSpent = 0;  ///< Gold paid for buildings along its line
};
