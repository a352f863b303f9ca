// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/GameResult.hpp"
#include "session/GameSession.hpp"
#include "sim/CreatureRules.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/PlacementRules.hpp"
#include "sim/Random.hpp"
#include "timeline/TimelineRules.hpp"

#include "support/Recorder.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

/// How a scripted game ended.
struct DefenceOutcome
{
    Ending ending = Ending::None; ///< Won, lost, or None when the time ran out first
    GameResult result;            ///< What the record book would keep of it (undecided: not won)
    int jumps = 0;                ///< Jumps made

    int stars() const { return result.stars(); }
};

/// A map played without a window by a scripted player: a GameSession seeded first, and the
/// questions a player asks of the world, answered by the game's own rules (free tiles, what a
/// turret on a tile would see and reach, what a building costs and where it may go).
class DefenceGame
{
public:
    /// Seeds the random source, then starts the game on the map file.
    DefenceGame(const std::string& mapPath, std::uint32_t seed)
        : session((seedRandom(seed), recorder), recorder, mapPath)
    {
    }

    World& world() { return session.world(); }
    const WorldState& state() const { return session.world().state; }
    unsigned gold() const { return session.world().gold; }
    unsigned tick() const { return session.tickCount(); }

    /// One step of play; what the stand-in renderer kept is forgotten at every entry.
    Ending step()
    {
        const Ending ending = session.step();
        if (session.tickCount() % StepsPerEntry == 0)
            recorder.clear();
        return ending;
    }

    /// Buys the building on the tile through the game's own command, if the game allows it.
    bool buy(TileCoords tile, int type)
    {
        return session.checkPlacement(tile, type) == PlacementCheck::Allowed &&
               session.apply(Command::build(tile, type));
    }

    /// Jumps to the timeline entry through the game's own command, if the gold pays for it.
    bool jumpTo(int entry)
    {
        if (!session.apply(Command::jump(entry)))
            return false;
        ++jumps;
        return true;
    }

    /// Index of the oldest entry still kept.
    int oldestEntry() const
    {
        const auto& snapshots = session.timeline().snapshots();
        return snapshots.empty() ? 0 : snapshots.front().index;
    }

    /// True when a building may go on the tile, gold aside.
    bool isFree(TileCoords tile) const { return session.world().isFree(tile.column, tile.row); }

    /// The free tile nearest to a point, first in row order among equally near ones.
    std::optional<TileCoords> nearestFreeTile(sf::Vector2f point) const
    {
        std::optional<TileCoords> best;
        float bestDistance = 0.f;
        const unsigned side = state().tileMap.side;
        for (unsigned row = 0; row < side; ++row)
        {
            for (unsigned column = 0; column < side; ++column)
            {
                const float distance = squaredDistance(TileMap::tileCentre(column, row), point);
                if (isFree({column, row}) && (!best || distance < bestDistance))
                {
                    best = TileCoords{column, row};
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    /// True when a turret on the tile would reach a creature at the point and see it.
    bool turretWouldHit(TileCoords tile, sf::Vector2f point) const
    {
        const std::optional<TileCoords> target = state().tileMap.tileAtPosition(point);
        return target && squaredDistance(TileMap::tileCentre(tile.column, tile.row), point) < TurretSquaredRange &&
               session.world().turretSees(tile, *target);
    }

    /// The free tile from which a turret would see and reach the most zombies without drawing
    /// any of them (none within their notice), or failing that the one that sees the most; of
    /// equally good ones the one whose nearest zombie is farthest. None when no free tile sees a
    /// zombie.
    std::optional<TileCoords> bestTurretTile() const
    {
        std::optional<TileCoords> best;
        bool bestSafe = false;
        int bestSeen = 0;
        float bestSafety = 0.f;
        const unsigned side = state().tileMap.side;
        for (unsigned row = 0; row < side; ++row)
        {
            for (unsigned column = 0; column < side; ++column)
            {
                const TileCoords tile{column, row};
                if (!isFree(tile))
                    continue;
                int seen = 0;
                float nearest = std::numeric_limits<float>::max();
                for (const Creature& zombie : state().zombies)
                {
                    if (zombie.isDead())
                        continue;
                    const float distance = squaredDistance(TileMap::tileCentre(column, row), zombie.position);
                    nearest = std::min(nearest, distance);
                    if (turretWouldHit(tile, zombie.position))
                        ++seen;
                }
                const bool safe = nearest >= NoticeSquaredDistance;
                const bool better = safe != bestSafe ? safe : seen != bestSeen ? seen > bestSeen : nearest > bestSafety;
                if (seen > 0 && (!best || better))
                {
                    best = tile;
                    bestSafe = safe;
                    bestSeen = seen;
                    bestSafety = nearest;
                }
            }
        }
        return best;
    }

    /// Buys a turret where it sees the most zombies if the gold pays for it and keeps the reserve.
    bool buyBestTurret(unsigned reserve = 0)
    {
        if (gold() < TurretPrice + reserve)
            return false;
        const std::optional<TileCoords> tile = bestTurretTile();
        return tile && buy(*tile, TurretSite);
    }

    /// Spends spare gold on clearing the map, keeping the reserve: a mine on the tile of the zombie
    /// nearest to a human among those standing near the centre of a free tile (it goes off at
    /// once), or, while no zombie stands so, a turret where it sees the most zombies.
    bool spendSpareGold(unsigned reserve = 0)
    {
        const Creature* target = nullptr;
        float nearest = 0.f;
        for (const Creature& zombie : state().zombies)
        {
            const std::optional<TileCoords> tile = state().tileMap.tileAtPosition(zombie.position);
            if (zombie.isDead() || !tile || !isFree(*tile) ||
                squaredDistance(TileMap::tileCentre(tile->column, tile->row), zombie.position) >=
                    MineTriggerSquaredDistance)
                continue;
            const float distance = squaredDistanceToHumans(zombie.position);
            if (!target || distance < nearest)
            {
                target = &zombie;
                nearest = distance;
            }
        }
        // A zombie a mine would get at once is worth waiting for.
        if (target)
            return gold() >= MinePrice + reserve && buy(*state().tileMap.tileAtPosition(target->position), MineSite);
        return buyBestTurret(reserve);
    }

    /// Squared distance from the point to the nearest living human; the largest float with none.
    float squaredDistanceToHumans(sf::Vector2f point) const
    {
        float nearest = std::numeric_limits<float>::max();
        for (const Creature& human : state().humans)
        {
            if (!human.isDead())
                nearest = std::min(nearest, squaredDistance(human.position, point));
        }
        return nearest;
    }

    static float squaredDistance(sf::Vector2f a, sf::Vector2f b)
    {
        const sf::Vector2f offset = a - b;
        return offset.x * offset.x + offset.y * offset.y;
    }

    Recorder recorder;   ///< Sounds, effects and trails asked for
    GameSession session; ///< The game played
    int jumps = 0;       ///< Jumps made
};

/// What a scripted player does before each step of play.
using DefencePlayer = std::function<void(DefenceGame&)>;

/// Plays the map with the seed until the game ends, every human is lost, or the step limit;
/// the player acts before every step.
inline DefenceOutcome playDefence(const std::string& mapPath, std::uint32_t seed, DefencePlayer player,
                                  unsigned stepLimit)
{
    DefenceGame game(mapPath, seed);
    DefenceOutcome outcome;
    outcome.result.startingHumans = static_cast<int>(game.state().humans.size());
    while (game.tick() < stepLimit)
    {
        player(game);
        outcome.ending = game.step();
        if (outcome.ending != Ending::None || game.state().humans.empty())
            break;
    }
    outcome.result.won = outcome.ending == Ending::Won;
    outcome.result.humansSaved = static_cast<int>(game.state().humans.size());
    outcome.result.steps = game.tick();
    outcome.jumps = game.jumps;
    return outcome;
}
