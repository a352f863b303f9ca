// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/CreatureRules.hpp"
#include "sim/TimeStep.hpp"

#include "support/DefenceGame.hpp"

#include <algorithm>
#include <deque>
#include <vector>

/// The player who uses the time machine: plays ahead without building against what has not
/// happened yet, and when a human is bitten follows the biter's walk back through what it saw,
/// jumps back to an entry before it, and puts a mine on a free tile the biter will walk over on
/// its way to the foresight ring. A bite that comes again was answered too late (or another
/// zombie took the mine): the next answer goes further back. Gold beyond what answers need, while
/// no answer waits, clears the map as DefenceGame::spendSpareGold does.
struct LookAheadExpert
{
    /// Gold kept back for answers while turrets are bought: a jump of a few entries and a mine.
    static constexpr unsigned Reserve = 3 * JumpCostPerEntry + MinePrice;
    /// Jumps at most in one game, so that a bite no answer stops cannot go round for ever.
    static constexpr int MaxJumps = 150;
    /// How long before a bite its first answer lays the mine on the biter's way.
    static constexpr unsigned FirstLead = 2 * StepsPerSecond;
    /// Longest lead an answer is given before the bite is let be.
    static constexpr unsigned MaxLead = 8 * StepsPerEntry;
    /// A mine lies on the biter's way where the biter passes this near its tile's centre.
    static constexpr float OnTheWay = 0.5f * MineTriggerDistance;

    /// A mine to lay against a bite seen ahead.
    struct Ring
    {
        sf::Vector2f position; ///< Where the bite was
        unsigned tick = 0;     ///< Step of the bite
        unsigned lead = 0;     ///< Steps before the bite the biter was followed back
        TileCoords tile;       ///< Where the mine goes
        unsigned passes = 0;   ///< Step at which the biter passes the tile: the mine must lie by then
        unsigned answered = 0; ///< Step at which the mine went down; 0 while it waits
    };

    std::vector<Ring> rings;                    ///< Bites seen ahead, in the order seen
    std::deque<std::vector<sf::Vector2f>> seen; ///< Zombie positions of the steps played since the last jump
    unsigned firstSeen = 0;                     ///< Step of seen.front()
    std::size_t humansBefore = 0;               ///< Humans alive before the last step
    bool started = false;

    void operator()(DefenceGame& game)
    {
        if (!started)
        {
            started = true;
            humansBefore = game.state().humans.size();
            firstSeen = game.tick();
        }
        remember(game);
        if (game.state().humans.size() < humansBefore && game.jumps < MaxJumps)
            answerBites(game, humansBefore - game.state().humans.size());
        humansBefore = game.state().humans.size();

        bool waiting = false;
        for (Ring& ring : rings)
        {
            if (ring.answered != 0 || ring.passes <= game.tick())
                continue;
            waiting = true;
            if (game.gold() >= MinePrice && game.buy(ring.tile, MineSite))
                ring.answered = game.tick();
        }
        if (!waiting)
            game.spendSpareGold(Reserve);
    }

    /// Keeps where every zombie stands at this step.
    void remember(const DefenceGame& game)
    {
        std::vector<sf::Vector2f> positions;
        for (const Creature& zombie : game.state().zombies)
            positions.push_back(zombie.position);
        seen.push_back(std::move(positions));
        while (seen.size() > MaxLead + StepsPerEntry)
        {
            seen.pop_front();
            ++firstSeen;
        }
    }

    /// The bites of the step just played, where the rings of the abandoned future will show them.
    static std::vector<sf::Vector2f> bitesJustPlayed(const DefenceGame& game)
    {
        std::vector<sf::Vector2f> bites;
        const BiteLog& log = game.session.bites();
        for (const std::vector<Bite>* list : {&log.bitesOf(game.session.timeline().current()), &log.unrecorded()})
        {
            for (const Bite& bite : *list)
            {
                if (bite.step == game.tick())
                    bites.push_back(bite.position);
            }
        }
        return bites;
    }

    /// Where the zombie nearest to the point at the last step seen stood at each step before,
    /// followed back step by step; index 0 is the step firstSeen.
    std::vector<sf::Vector2f> walkBack(sf::Vector2f point, std::size_t newZombies) const
    {
        std::vector<sf::Vector2f> walk(seen.size());
        sf::Vector2f at = point;
        for (std::size_t step = seen.size(); step-- > 0;)
        {
            const std::vector<sf::Vector2f>& positions = seen[step];
            // The bitten humans' new zombies are not the biter.
            const std::size_t count = step + 1 == seen.size() && positions.size() >= newZombies
                                          ? positions.size() - newZombies
                                          : positions.size();
            float best = -1.f;
            for (std::size_t i = 0; i < count; ++i)
            {
                const float distance = DefenceGame::squaredDistance(positions[i], point);
                if (best < 0.f || distance < best)
                {
                    best = distance;
                    at = positions[i];
                }
            }
            walk[step] = at;
            point = at;
        }
        return walk;
    }

    void answerBites(DefenceGame& game, std::size_t newZombies)
    {
        const unsigned biteTick = game.tick();
        const std::vector<sf::Vector2f> bites = bitesJustPlayed(game);
        if (bites.empty())
            return;
        unsigned lead = FirstLead;
        for (const Ring& ring : rings)
        {
            for (const sf::Vector2f bite : bites)
            {
                if (DefenceGame::squaredDistance(ring.position, bite) < NoticeSquaredDistance &&
                    ring.tick + MaxLead >= biteTick && biteTick + MaxLead >= ring.tick)
                    lead = std::max(lead, ring.lead + FirstLead);
            }
        }
        if (lead > MaxLead)
            return;
        std::vector<std::vector<sf::Vector2f>> walks;
        for (const sf::Vector2f bite : bites)
            walks.push_back(walkBack(bite, newZombies));

        // The latest entry recorded at least the lead before the bite, and never the present.
        const int before = biteTick > lead ? static_cast<int>((biteTick - lead) / StepsPerEntry) : 0;
        const int target = std::max(game.oldestEntry(), std::min(before, game.session.timeline().current() - 1));
        if (!game.jumpTo(target))
            return;
        // Mines laid after the entry are gone with the jump: they wait again.
        for (Ring& ring : rings)
        {
            if (ring.answered >= entryStep(target))
                ring.answered = 0;
        }
        for (std::size_t b = 0; b < bites.size(); ++b)
            rings.push_back(ringOnTheWay(game, bites[b], biteTick, lead, walks[b]));
        // The next step played after the jump is the first seen of the new stretch.
        seen.clear();
        firstSeen = game.tick() + 1;
    }

    /// The mine against a bite: on the first free tile, from the lead before the bite on, that
    /// the biter passes near the centre of, after the present step.
    Ring ringOnTheWay(const DefenceGame& game, sf::Vector2f bite, unsigned biteTick, unsigned lead,
                      const std::vector<sf::Vector2f>& walk) const
    {
        Ring ring{bite, biteTick, lead, {}, 0, 0};
        const unsigned from = std::max(game.tick() + 1, biteTick > lead ? biteTick - lead : 0);
        for (unsigned tick = std::max(from, firstSeen); tick < biteTick && tick - firstSeen < walk.size(); ++tick)
        {
            const sf::Vector2f at = walk[tick - firstSeen];
            const std::optional<TileCoords> tile = game.state().tileMap.tileAtPosition(at);
            if (tile && game.isFree(*tile) &&
                DefenceGame::squaredDistance(TileMap::tileCentre(tile->column, tile->row), at) < OnTheWay * OnTheWay)
            {
                ring.tile = *tile;
                ring.passes = tick;
                return ring;
            }
        }
        // No tile on the way: the free tile nearest to the bite, laid before it.
        ring.tile = game.nearestFreeTile(bite).value_or(TileCoords{});
        ring.passes = biteTick;
        return ring;
    }
};
