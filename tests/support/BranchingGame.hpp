// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/GameSession.hpp"
#include "sim/TileType.hpp"
#include "support/FileText.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// Free floor tiles of a map, those farthest from every zombie start first: buildings there
/// leave the zombies be for a while, so a short game on any map goes on.
inline std::vector<TileCoords> quietTiles(const TileMap& map)
{
    std::vector<TileCoords> zombies;
    std::vector<TileCoords> free;
    for (unsigned row = 0; row < map.side; ++row)
    {
        for (unsigned column = 0; column < map.side; ++column)
        {
            const unsigned code = map.at(column, row);
            if (code == ZombieStart)
                zombies.push_back({column, row});
            else if (code == Floor)
                free.push_back({column, row});
        }
    }
    const auto nearestZombie = [&zombies](TileCoords tile)
    {
        unsigned nearest = ~0u;
        for (const TileCoords zombie : zombies)
        {
            const int dc = static_cast<int>(tile.column) - static_cast<int>(zombie.column);
            const int dr = static_cast<int>(tile.row) - static_cast<int>(zombie.row);
            nearest = std::min(nearest, static_cast<unsigned>(dc * dc + dr * dr));
        }
        return nearest;
    };
    std::stable_sort(free.begin(), free.end(),
                     [&](TileCoords a, TileCoords b) { return nearestZombie(a) > nearestZombie(b); });
    return free;
}

/// A session whose live world is kept, as it is when each entry is recorded, under the name of
/// the line of play and the entry: what entering a branch must bring back.
class BranchingGame
{
public:
    explicit BranchingGame(GameSession& session) : m_session(session) {}

    /// Steps of play until the present is the entry, keeping the world at each recording under
    /// the line's name; false if the game ended on the way.
    bool playTo(const std::string& line, int entry)
    {
        while (m_session.timeline().current() < entry)
        {
            if (!stepOn(line))
                return false;
        }
        return true;
    }

    /// That many steps of play, keeping the world at each recording; false if the game ended.
    bool playSteps(const std::string& line, unsigned steps)
    {
        for (unsigned i = 0; i < steps; ++i)
        {
            if (!stepOn(line))
                return false;
        }
        return true;
    }

    /// The world as the line recorded the entry.
    const WorldState& kept(const std::string& line, int entry) const { return m_kept.at({line, entry}); }

private:
    bool stepOn(const std::string& line)
    {
        const Ending ending = m_session.step();
        if (m_session.tickCount() % StepsPerEntry == 0)
            m_kept.insert_or_assign({line, m_session.timeline().current()}, m_session.world().state);
        return ending == Ending::None;
    }

    GameSession& m_session;
    std::map<std::pair<std::string, int>, WorldState> m_kept;
};

/// Where the calm map's buildings go: its corridor.
inline const TileCoords CalmTurretTile{2, 3};
inline const TileCoords CalmBarricadeTile{5, 4};

/// The calm game of two lines (TestSession's calmMap): the first buys a turret as entry 3 is
/// recorded and plays to 6, then jumps back to 3 (branch 0: 4 to 6, the turret with it), buys a
/// barricade and plays to 5. Returns whether every command was carried out and play went on.
inline bool playTwoCalmLines(GameSession& session, BranchingGame& branching)
{
    return branching.playTo("first", 3) && session.apply(Command::build(CalmTurretTile, TurretSite)) &&
           branching.playTo("first", 6) && session.apply(Command::jump(3)) &&
           session.apply(Command::build(CalmBarricadeTile, BarricadeSite)) && branching.playTo("second", 5);
}
