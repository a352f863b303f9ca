// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// What the player has done along one history of the world.
///
/// Kept in the world state, so a snapshot holds the counts of its moment: a jump back puts them
/// back as they were then, and a forward jump's replay counts as play.
struct PlayCounters
{
    int turretsPlaced = 0;    ///< Turrets the player has built
    int barricadesPlaced = 0; ///< Barricades the player has built
    int minesPlaced = 0;      ///< Mines the player has built
    int jumpsBack = 0;        ///< Jumps to an earlier timeline entry
    int jumpsForward = 0;     ///< Jumps to a later timeline entry
    int jumpGoldSpent = 0;    ///< Gold paid for jumps

    /// Counts one building of the type placed by the player; other types count nothing.
    void countPlacement(int type);

    bool operator==(const PlayCounters& other) const;
    bool operator!=(const PlayCounters& other) const { return !(*this == other); }
};
