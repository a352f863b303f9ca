// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/WorldState.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

namespace sameStateParts
{
/// True, with the difference written down, when two entities stand, turn or hold health apart.
inline bool entityDiffers(std::ostream& difference, const Entity& x, const Entity& y, const std::string& where)
{
    if (x.position == y.position && x.rotation == y.rotation && x.health == y.health)
        return false;
    difference << where << ": position (" << x.position.x << ", " << x.position.y << ") vs (" << y.position.x << ", "
               << y.position.y << "), rotation " << x.rotation << " vs " << y.rotation << ", health " << x.health
               << " vs " << y.health;
    return true;
}

/// True, with the first difference written down, when two containers of entities differ in
/// size, in an entity's place, turn or health, or in what extraDiffers compares (named by what).
template <typename Container, typename Extra>
bool entitiesDiffer(std::ostream& difference, const Container& xs, const Container& ys, const char* name,
                    Extra extraDiffers, const char* what)
{
    if (xs.size() != ys.size())
    {
        difference << name << ": " << xs.size() << " vs " << ys.size();
        return true;
    }
    auto x = xs.begin();
    auto y = ys.begin();
    for (std::size_t i = 0; x != xs.end(); ++x, ++y, ++i)
    {
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        if (entityDiffers(difference, *x, *y, where))
            return true;
        if (extraDiffers(*x, *y))
        {
            difference << where << ": " << what << " differ";
            return true;
        }
    }
    return false;
}

/// True, with the first difference written down, when any entity of the two states differs.
inline bool anyEntityDiffers(std::ostream& difference, const WorldState& a, const WorldState& b)
{
    const auto creatureDiffers = [](const Creature& x, const Creature& y)
    {
        return x.kind != y.kind || x.mode != y.mode || x.target != y.target || x.attackCooldown != y.attackCooldown ||
               x.avoidTime != y.avoidTime;
    };
    const auto nothing = [](const auto&, const auto&) { return false; };
    const auto reload = [](const Turret& x, const Turret& y) { return x.reload != y.reload; };
    const auto lifetime = [](const Projectile& x, const Projectile& y) { return x.lifetime != y.lifetime; };
    const char* const creatureFields = "kind, mode, target or timers";
    return entitiesDiffer(difference, a.zombies, b.zombies, "zombies", creatureDiffers, creatureFields) ||
           entitiesDiffer(difference, a.humans, b.humans, "humans", creatureDiffers, creatureFields) ||
           entitiesDiffer(difference, a.corpses, b.corpses, "corpses", creatureDiffers, creatureFields) ||
           entitiesDiffer(difference, a.turrets, b.turrets, "turrets", reload, "timers") ||
           entitiesDiffer(difference, a.barricades, b.barricades, "barricades", nothing, "timers") ||
           entitiesDiffer(difference, a.mines, b.mines, "mines", nothing, "timers") ||
           entitiesDiffer(difference, a.projectiles, b.projectiles, "projectiles", lifetime, "timers");
}
} // namespace sameStateParts

/// Compares two world states field by field, every entity of every container and the tile map,
/// and names the first difference. Floats must be bit-for-bit equal: the game is deterministic.
inline ::testing::AssertionResult sameState(const WorldState& a, const WorldState& b)
{
    std::ostringstream difference;
    if (a.index != b.index)
        difference << "index " << a.index << " vs " << b.index;
    else if (a.goldSpent != b.goldSpent)
        difference << "goldSpent " << a.goldSpent << " vs " << b.goldSpent;
    else if (a.tileMap.side != b.tileMap.side || a.tileMap.tiles != b.tileMap.tiles)
        difference << "tile map differs";
    else
        sameStateParts::anyEntityDiffers(difference, a, b);

    const std::string text = difference.str();
    if (text.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}
