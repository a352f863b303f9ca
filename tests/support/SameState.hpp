#pragma once

#include "sim/WorldState.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

/// Compares two world states field by field, every entity of every container and the tile map,
/// and names the first difference. Floats must be bit-for-bit equal: the game is deterministic.
inline ::testing::AssertionResult sameState(const WorldState& a, const WorldState& b)
{
    std::ostringstream difference;
    auto entityDiffers = [&difference](const Entity& x, const Entity& y, const std::string& where)
    {
        if (x.position != y.position || x.rotation != y.rotation || x.health != y.health)
        {
            difference << where << ": position (" << x.position.x << ", " << x.position.y << ") vs (" << y.position.x
                       << ", " << y.position.y << "), rotation " << x.rotation << " vs " << y.rotation << ", health "
                       << x.health << " vs " << y.health;
            return true;
        }
        return false;
    };
    auto creaturesDiffer = [&](const std::vector<Creature>& xs, const std::vector<Creature>& ys, const char* name)
    {
        if (xs.size() != ys.size())
        {
            difference << name << ": " << xs.size() << " vs " << ys.size();
            return true;
        }
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
            if (entityDiffers(xs[i], ys[i], where))
                return true;
            if (xs[i].kind != ys[i].kind || xs[i].mode != ys[i].mode || xs[i].target != ys[i].target ||
                xs[i].attackCooldown != ys[i].attackCooldown || xs[i].avoidTime != ys[i].avoidTime)
            {
                difference << where << ": kind, mode, target or timers differ";
                return true;
            }
        }
        return false;
    };
    auto entitiesDiffer = [&](const auto& xs, const auto& ys, const char* name, auto&& extraDiffers)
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
            if (entityDiffers(*x, *y, where))
                return true;
            if (extraDiffers(*x, *y))
            {
                difference << where << ": timer differs";
                return true;
            }
        }
        return false;
    };
    auto nothing = [](const auto&, const auto&) { return false; };

    if (a.index != b.index)
        difference << "index " << a.index << " vs " << b.index;
    else if (a.goldSpent != b.goldSpent)
        difference << "goldSpent " << a.goldSpent << " vs " << b.goldSpent;
    else if (a.tileMap.side != b.tileMap.side || a.tileMap.tiles != b.tileMap.tiles)
        difference << "tile map differs";
    else if (creaturesDiffer(a.zombies, b.zombies, "zombies") || creaturesDiffer(a.humans, b.humans, "humans") ||
             creaturesDiffer(a.corpses, b.corpses, "corpses") ||
             entitiesDiffer(a.turrets, b.turrets, "turrets",
                            [](const Turret& x, const Turret& y) { return x.reload != y.reload; }) ||
             entitiesDiffer(a.barricades, b.barricades, "barricades", nothing) ||
             entitiesDiffer(a.mines, b.mines, "mines", nothing) ||
             entitiesDiffer(a.projectiles, b.projectiles, "projectiles",
                            [](const Projectile& x, const Projectile& y) { return x.lifetime != y.lifetime; }))
    {
    }
    const std::string text = difference.str();
    if (text.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}
