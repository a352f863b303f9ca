// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/WorldState.hpp"
#include "timeline/Timeline.hpp"

#include <climits>
#include <vector>

/// Figures of a recorded world state built for a test.
struct StateFigures
{
    int zombies = 0;    ///< Zombies in the state
    int humans = 0;     ///< Humans in the state
    int corpses = 0;    ///< Corpses in the state
    int turrets = 0;    ///< Turrets in the state
    int barricades = 0; ///< Barricades in the state
    int goldSpent = 0;  ///< Gold paid for buildings
};

/// A recorded-looking world state: a 5 x 5 map and the given numbers of entities.
inline WorldState makeState(const StateFigures& figures)
{
    WorldState state;
    state.tileMap.side = 5;
    state.tileMap.tiles.assign(25, 0);
    state.zombies.assign(figures.zombies, Creature(Zombie));
    state.humans.assign(figures.humans, Creature(Human));
    state.corpses.assign(figures.corpses, Creature(Corpse));
    state.turrets.resize(figures.turrets);
    state.barricades.resize(figures.barricades);
    state.goldSpent = figures.goldSpent;
    return state;
}

/// A stand-in for the Application's recording: the live world is reduced to the number of the
/// time point it has reached and to the branch of history it is on. The state recorded for time
/// point t on branch b holds t humans and b corpses, so every entry tells where it came from.
/// A forward jump runs resimulateTo, which records time points one by one exactly as the
/// Application's re-simulation does, and stops early when the game "ends" at endAt.
class FakeGame
{
public:
    FakeGame() : timeline([this](TimePoint point) { resimulateTo(point); }) {}
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;

    /// The state the live world is in after time point t on the given branch.
    static WorldState stateAt(int t, int branch, int goldSpent = 0)
    {
        WorldState state = makeState({0, t, branch, 0, 0, goldSpent});
        state.index = -1; // the live world's own index; the timeline sets the stored one
        return state;
    }

    /// Runs StepsPerEntry steps of play: the next time point is recorded.
    void record()
    {
        ++reached;
        timeline.push(stateAt(reached, branch, goldSpent));
        if (reached >= endAt)
            ended = true;
    }

    /// Records n time points in a row.
    void play(int n)
    {
        for (int i = 0; i < n; ++i)
            record();
    }

    /// A click on an entry of the bar: jumps and restores what the timeline returns.
    /// Returns true when a state was restored.
    bool jump(int index)
    {
        std::optional<WorldState> restored = timeline.jumpTo(index);
        if (!restored)
            return false;
        if (index < reached)
            ++branch; // a new history starts from the restored point
        reached = static_cast<int>(restored->humans.size());
        goldSpent = restored->goldSpent;
        return true;
    }

    /// The live world as a state, for quoteJump.
    WorldState live() const { return stateAt(reached, branch, goldSpent); }

    Timeline timeline;            ///< The timeline under test
    int reached = 0;              ///< Time point the live world has reached
    int branch = 0;               ///< Bumped by every backward jump
    int goldSpent = 0;            ///< Gold the live world has paid for buildings
    int endAt = INT_MAX;          ///< Time point whose recording ends the game
    bool ended = false;           ///< True once the game has ended
    std::vector<int> resimulated; ///< Targets the timeline asked to re-simulate to

private:
    void resimulateTo(TimePoint point)
    {
        resimulated.push_back(point.index);
        while (reached < point.index && !ended)
            record();
    }
};

/// Indices of the timeline's entries, oldest first.
inline std::vector<int> entryIndices(const Timeline& timeline)
{
    std::vector<int> indices;
    for (const WorldState& entry : timeline.snapshots())
        indices.push_back(entry.index);
    return indices;
}

/// The consecutive indices first ... last.
inline std::vector<int> range(int first, int last)
{
    std::vector<int> indices;
    for (int i = first; i <= last; ++i)
        indices.push_back(i);
    return indices;
}
