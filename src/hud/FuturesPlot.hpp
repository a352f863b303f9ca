// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

/// One moment of a line of play, as the plot of futures shows it.
struct FuturesMoment
{
    unsigned step = 0;      ///< Game time: steps of play since the game started
    int humans = 0;         ///< Humans alive then
    int zombies = 0;        ///< Zombies then
    int corpses = 0;        ///< Corpses then
    int entry = 0;          ///< The timeline entry recorded at this moment, 0 for none
    bool kept = false;      ///< The timeline still holds this moment's world, so it has a miniature
    bool enterable = false; ///< A click on it enters its line there
};

/// One line of play: the line being played, or a future a jump back left.
struct FuturesLine
{
    std::vector<FuturesMoment> moments; ///< Oldest first
    std::optional<unsigned> forkStep;   ///< Game time at which it left the line it forked from
    bool live = false;                  ///< The line being played now
    bool lost = false;                  ///< It ended with every human lost, at its last moment
    bool won = false;                   ///< It ended with every zombie gone, at its last moment
    int branch = 0;                     ///< The branch a click enters
};

/// Every line of play of a game, the first one first.
struct FuturesPlot
{
    std::vector<FuturesLine> lines;
};
