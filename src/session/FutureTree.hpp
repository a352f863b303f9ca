// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/FutureBranch.hpp"
#include "session/FuturePoint.hpp"
#include "session/LineBuild.hpp"
#include "session/LineStart.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

class BiteLog;
class WorldState;

/// Every future the player left, kept beside the line being played.
///
/// The line being played runs from the start of the game to the present; each jump back forks it
/// at the entry jumped to, and what lay after that entry becomes a branch. A branch forks off the
/// line being played, or off another branch when play was left again further up a future already
/// left (a branch of a branch). No branch shares an entry with the line being played: entering a
/// branch plays its entries again as the line being played, and what the branch held beyond the
/// point entered is kept as a branch of its own.
///
/// The tree keeps figures, bites and buildings, never a snapshot of the world: a branch is played
/// again from the timeline's snapshot of its fork.
class FutureTree
{
public:
    /// One stretch of the way from the line being played into a branch: along the branch, up to
    /// and including its entry `to`.
    struct Stretch
    {
        int branch = 0; ///< The branch gone along
        int to = 0;     ///< Its entry the stretch ends at
    };

    /// A new game from the world as it starts: forgets every branch and the line played, which
    /// starts from that world.
    void begin(const WorldState& start);

    /// The world as the game started, as the first moment of the line being played: entry 0 at
    /// step 0.
    const FuturePoint& start() const { return m_start; }

    /// The line being played recorded an entry, the live world as it was recorded, at that play
    /// clock; play goes on from it as played through.
    void recorded(int entry, const WorldState& live, unsigned tick);

    /// Play on the line being played goes on from its entry otherwise than as played through:
    /// a jump landed there.
    void goesOn(int entry, const LineStart& start);

    /// A building was placed on the line being played.
    void built(const LineBuild& build);

    /// A jump back from the present entry `from` to the entry `fork`: what the line being played
    /// held after the fork becomes a branch, with the bites the log filed under its entries (the
    /// log has already filed those of the stretch after `from`).
    void jumpedBack(int fork, int from, const BiteLog& bites);

    /// The branch the latest jump back left, whose entries after the present the timeline still
    /// holds as that branch recorded them; none once a branch has been entered since, for entering
    /// one leaves no such entry, and none in a new game.
    std::optional<int> lastLeft() const { return m_lastLeft; }

    /// The branches, oldest first.
    const std::vector<FutureBranch>& branches() const { return m_branches; }

    /// The branch with that id, or null.
    const FutureBranch* branch(int id) const;

    /// The entries of the line being played, from the first of the game to the present.
    const std::vector<FuturePoint>& livePoints() const { return m_livePoints; }

    /// How the line being played stands: as far as its last entry, or lost or won at an entry.
    FutureEnd liveEnd() const;

    /// The branch whose end held most humans (the oldest of equals); none without branches.
    std::optional<int> bestBranch() const;

    /// Humans alive at the end of a line: none when it was lost.
    static int humansAtEnd(const std::vector<FuturePoint>& points, const FutureEnd& end);

    /// How a line ended, from its points.
    static FutureEnd endOf(const std::vector<FuturePoint>& points);

    /// Jumps back taken since the game started, entering branches included.
    int jumpsBack() const { return m_jumpsBack; }

    /// The buildings placed on the first line of play, before the first jump back.
    const std::vector<LineBuild>& firstLineBuilds() const { return m_firstLineBuilds; }

    /// The way from the line being played to the branch's entry, the branch itself last; empty
    /// for an unknown branch or entry. The first stretch's branch forks off the line being played.
    std::vector<Stretch> wayTo(int branch, int entry) const;

    /// The buildings of a branch placed before its entry was recorded, in order.
    static std::vector<LineBuild> buildsBefore(const FutureBranch& branch, int entry);

    /// How play went on from a branch's entry: from its fork (`entry` its fork entry) or from one
    /// of its points.
    static const LineStart* goesOnFrom(const FutureBranch& branch, int entry);

    /// The stretches of a way played again as the line being played, the last one perhaps short
    /// of its end: each branch gone along gives way, and what it held beyond the stretch becomes
    /// a branch of its own off the line being played.
    void entered(const std::vector<Stretch>& played);

    /// Bytes the tree takes, about: its branches, their points, bites and buildings, and the line
    /// being played.
    std::size_t bytes() const;

private:
    /// The branch with that id, or null.
    FutureBranch* findBranch(int id);

    /// Splits off a branch what `line` held after its entry `fork`, going on as `start`; the
    /// branches forking off `line` beyond the fork fork off the new one. Returns its id, or none
    /// when nothing lay beyond the fork.
    std::optional<int> splitOff(int line, int fork, const LineStart& start, std::vector<FuturePoint> points,
                                std::vector<LineStart> goesOn, std::vector<LineBuild> builds,
                                std::map<int, std::vector<Bite>> bites);

    std::vector<FutureBranch> m_branches;     ///< The futures left, oldest first
    FuturePoint m_start;                      ///< The world as the game started
    std::optional<int> m_lastLeft;            ///< The branch the latest jump back left
    std::vector<FuturePoint> m_livePoints;    ///< Entries of the line being played
    std::vector<LineStart> m_liveGoesOn;      ///< How play went on from each of them
    std::vector<LineBuild> m_liveBuilds;      ///< Buildings placed on it, in order
    std::vector<LineBuild> m_firstLineBuilds; ///< Buildings of the first line of play
    bool m_firstLineOpen = true;              ///< No jump back yet: the first line is being played
    int m_nextId = 0;                         ///< Id of the next branch
    int m_jumpsBack = 0;                      ///< Jumps back taken
};
