// SPDX-License-Identifier: GPL-3.0-or-later

// Play again: a game started afresh on its map must be the game a fresh start gives, whatever
// was played before it.

#include "sim/TileType.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr std::uint32_t FirstSeed = 5;
constexpr std::uint32_t AgainSeed = 77;

/// The same few entries of play on both games, a turret bought on the way.
void playSome(TestSession& game)
{
    game.playToEntry(1);
    game.session.place({6, 2}, TurretSite);
    game.playToEntry(4);
}

TEST(PlayAgain, StartsTheGameThatAFreshStartGives)
{
    TestSession again(busyRoomsMap(), FirstSeed);
    again.world().gold = 1000;
    playSome(again);
    ASSERT_TRUE(again.session.jump(2));
    again.playToEntry(3);
    ASSERT_FALSE(again.session.bites().marksAhead(0, 0).empty())
        << "no bite was filed: the bite log would not tell a stale game";

    seedRandom(AgainSeed);
    again.session.restart();
    TestSession fresh(busyRoomsMap(), AgainSeed);

    const GameSession& a = again.session;
    const GameSession& f = fresh.session;
    EXPECT_TRUE(sameState(a.world().state, f.world().state));
    EXPECT_EQ(a.world().gold, f.world().gold);
    EXPECT_EQ(a.tickCount(), 0u);
    EXPECT_EQ(a.timeline().current(), 0);
    EXPECT_TRUE(a.timeline().snapshots().empty());
    EXPECT_TRUE(a.bites().unrecorded().empty());
    EXPECT_TRUE(a.bites().marksAhead(0, 0).empty());
    const PlayCounters& counters = a.world().state.counters;
    EXPECT_EQ(counters.turretsPlaced + counters.jumpsBack + counters.jumpsForward + counters.jumpGoldSpent, 0);

    // And it plays on as the fresh game does.
    playSome(again);
    playSome(fresh);
    ASSERT_EQ(a.timeline().snapshots().size(), f.timeline().snapshots().size());
    for (std::size_t i = 0; i < a.timeline().snapshots().size(); ++i)
    {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_TRUE(sameState(a.timeline().snapshots()[i], f.timeline().snapshots()[i]));
    }
    EXPECT_EQ(a.world().gold, f.world().gold);
    EXPECT_EQ(a.tickCount(), f.tickCount());
}
} // namespace
