// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// What a recorded entry held, counted: the creatures and buildings its summary is made from.
struct EntryFigures
{
    int humans = 0;     ///< Humans alive
    int zombies = 0;    ///< Zombies
    int corpses = 0;    ///< Corpses
    int turrets = 0;    ///< Turrets
    int barricades = 0; ///< Barricades
    int goldSpent = 0;  ///< Gold paid for buildings along its history
};
