// SPDX-License-Identifier: GPL-3.0-or-later

// The field-by-field comparison the replay tests rest on: it must see every kind of difference.

#include "support/SameState.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Checks that sameState names the first field in which two worlds differ, and accepts equal ones.
// Every case builds the same small world twice, changes one copy and compares it with the
// untouched one. The world holds a zombie, a human, a turret and a projectile, because the changes
// reach for element 0 or front(), which must exist.
WorldState someState()
{
    WorldState state;
    state.tileMap.reset(5);
    state.zombies.push_back(Creature(Zombie));
    state.humans.push_back(Creature(Human));
    state.turrets.resize(1);
    state.projectiles.resize(1);
    return state;
}

TEST(SameState, NamesTheFirstDifference)
{
    const struct
    {
        const char* message; ///< Part of the failure message; empty for equal states
        std::function<void(WorldState&)> change;
    } cases[] = {
        {"", [](WorldState&) {}},
        {"zombies[0]: position", [](WorldState& s) { s.zombies[0].rotation += 1.f; }},
        {"zombies[0]: kind, mode, target or timers differ",
         [](WorldState& s) { s.zombies[0].attackCooldown = sf::seconds(1.f); }},
        {"humans: 1 vs 0", [](WorldState& s) { s.humans.clear(); }},
        {"turrets[0]: timers differ", [](WorldState& s) { s.turrets[0].reload = sf::seconds(1.f); }},
        {"projectiles[0]: timers differ", [](WorldState& s) { s.projectiles.front().lifetime = sf::seconds(1.f); }},
        {"tile map differs", [](WorldState& s) { s.tileMap.at(2, 2) = Wall; }},
        {"goldSpent 0 vs 40", [](WorldState& s) { s.goldSpent = 40; }},
    };
    for (const auto& c : cases)
    {
        WorldState changed = someState();
        c.change(changed);
        // The untouched world goes first, so its value stands on the left of the message: 1 vs 0
        // humans.
        const testing::AssertionResult result = sameState(someState(), changed);
        const std::string message = result.message();
        EXPECT_EQ(static_cast<bool>(result), std::string(c.message).empty()) << c.message;
        // An empty text is found in any string, so for equal states only the check above decides.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}
} // namespace
