// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/FutureEnd.hpp"
#include "session/FuturePoint.hpp"
#include "session/LineBuild.hpp"
#include "session/LineStart.hpp"
#include "timeline/BiteLog.hpp"

#include <map>
#include <vector>

/// A future the player left: the line of play from the entry it forked at, as far as it went.
/// It keeps no snapshot of the world, only what it takes to show it and to play it again: the
/// figures of its entries, its bites and the buildings placed on it, with how play went on from
/// each entry, so that from its fork the game is played again exactly.
struct FutureBranch
{
    /// Parent of a branch that forks off the line being played.
    static constexpr int Live = -1;

    int id = 0;                             ///< Names the branch for as long as it is kept
    int parent = Live;                      ///< The branch it forks off, or Live
    int forkEntry = 0;                      ///< The parent's entry it forks at
    unsigned forkStep = 0;                  ///< Game time of the fork, in steps of the play clock
    std::vector<FuturePoint> points;        ///< Its entries after the fork, in order; never empty
    FutureEnd end;                          ///< How it ended
    std::vector<LineBuild> builds;          ///< Buildings placed on it after the fork, in order
    LineStart start;                        ///< How play went on from the fork
    std::vector<LineStart> goesOn;          ///< How play went on from each of its points
    std::map<int, std::vector<Bite>> bites; ///< Its bites, by the entry that recorded them

    /// The point of the entry, or null.
    const FuturePoint* point(int entry) const
    {
        for (const FuturePoint& p : points)
        {
            if (p.entry == entry)
                return &p;
        }
        return nullptr;
    }
};
