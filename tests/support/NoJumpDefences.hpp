// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/CreatureRules.hpp"

#include "support/DefenceGame.hpp"

#include <algorithm>
#include <functional>

// The strong defences players find without the time machine, each scripted as a player that
// never jumps. Every one keeps spending: once its own idea is carried out, turrets go where they
// see the most zombies.

/// True when the tile is a zombie start tile beside another: part of a nest, not a lone roamer's.
inline bool isNestTile(const TileMap& map, unsigned column, unsigned row)
{
    if (column >= map.side || row >= map.side || map.at(column, row) != ZombieStart)
        return false;
    for (unsigned r = row > 0 ? row - 1 : 0; r <= row + 1 && r < map.side; ++r)
    {
        for (unsigned c = column > 0 ? column - 1 : 0; c <= column + 1 && c < map.side; ++c)
        {
            if ((c != column || r != row) && map.at(c, r) == ZombieStart)
                return true;
        }
    }
    return false;
}

/// True when the zombie stands outside every nest.
inline bool roams(const TileMap& map, const Creature& zombie)
{
    const std::optional<TileCoords> tile = map.tileAtPosition(zombie.position);
    return tile && !isNestTile(map, tile->column, tile->row);
}

/// True when one of the game's mines lies within the distance of the point.
inline bool mineNear(const DefenceGame& game, sf::Vector2f point, float distance)
{
    return std::any_of(game.state().mines.begin(), game.state().mines.end(),
                       [&](const Mine& mine)
                       { return DefenceGame::squaredDistance(mine.position, point) < distance * distance; });
}

/// Mines on the living zombie nearest to a human that has no mine beside it yet, among those the
/// filter lets through; returns whether one was bought.
inline bool mineNearestThreat(DefenceGame& game, const std::function<bool(const Creature&)>& filter)
{
    if (game.gold() < MinePrice)
        return false;
    const Creature* threat = nullptr;
    float nearest = 0.f;
    for (const Creature& zombie : game.state().zombies)
    {
        if (zombie.isDead() || !filter(zombie) || mineNear(game, zombie.position, 2.f * TileSize))
            continue;
        const float distance = game.squaredDistanceToHumans(zombie.position);
        if (!threat || distance < nearest)
        {
            threat = &zombie;
            nearest = distance;
        }
    }
    if (!threat)
        return false;
    const std::optional<TileCoords> tile = game.nearestFreeTile(threat->position);
    return tile && game.buy(*tile, MineSite);
}

/// A mine next to every roamer in the first seconds, nearest to a human first, as the gold comes;
/// turrets for the rest.
struct RoamerMines
{
    int minesLeft = -1; ///< Roamers still to be mined; counted at the first step

    void operator()(DefenceGame& game)
    {
        const TileMap& map = game.state().tileMap;
        if (minesLeft < 0)
            minesLeft = static_cast<int>(std::count_if(game.state().zombies.begin(), game.state().zombies.end(),
                                                       [&](const Creature& zombie) { return roams(map, zombie); }));
        if (minesLeft > 0)
        {
            if (mineNearestThreat(game, [&](const Creature& zombie) { return roams(map, zombie); }))
                --minesLeft;
            return;
        }
        game.spendSpareGold();
    }
};

/// Waits for the gold of a turret and puts one in every door (a free tile between two walls),
/// the doors nearest to the zombies' start tiles first; then turrets where they see most zombies.
struct TurretsAtDoors
{
    std::vector<TileCoords> doors; ///< Doors not yet taken, the next first
    bool surveyed = false;

    void operator()(DefenceGame& game)
    {
        if (!surveyed)
            survey(game);
        while (!doors.empty() && !game.isFree(doors.front()))
            doors.erase(doors.begin());
        if (doors.empty())
        {
            game.spendSpareGold();
            return;
        }
        if (game.gold() >= TurretPrice && game.buy(doors.front(), TurretSite))
            doors.erase(doors.begin());
    }

    void survey(const DefenceGame& game)
    {
        surveyed = true;
        const TileMap& map = game.state().tileMap;
        std::vector<std::pair<float, TileCoords>> found;
        for (unsigned row = 1; row + 1 < map.side; ++row)
        {
            for (unsigned column = 1; column + 1 < map.side; ++column)
            {
                const bool across = map.at(column - 1, row) == Wall && map.at(column + 1, row) == Wall;
                const bool along = map.at(column, row - 1) == Wall && map.at(column, row + 1) == Wall;
                if (!game.isFree({column, row}) || !(across || along))
                    continue;
                float nearest = std::numeric_limits<float>::max();
                for (const Creature& zombie : game.state().zombies)
                    nearest = std::min(nearest,
                                       DefenceGame::squaredDistance(zombie.position, TileMap::tileCentre(column, row)));
                found.push_back({nearest, {column, row}});
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& door : found)
            doors.push_back(door.second);
    }
};

/// Greedy: a mine on the zombie nearest to a human whenever a zombie has a human within its
/// notice, keeping the gold of a mine back otherwise and putting the rest into turrets where
/// they see the most zombies.
struct GreedyDefence
{
    void operator()(DefenceGame& game)
    {
        const bool threatened = std::any_of(
            game.state().zombies.begin(), game.state().zombies.end(),
            [&](const Creature& zombie)
            { return !zombie.isDead() && game.squaredDistanceToHumans(zombie.position) < NoticeSquaredDistance; });
        if (threatened)
        {
            mineNearestThreat(game, [&](const Creature& zombie)
                              { return game.squaredDistanceToHumans(zombie.position) < NoticeSquaredDistance; });
            return;
        }
        game.spendSpareGold(MinePrice);
    }
};
