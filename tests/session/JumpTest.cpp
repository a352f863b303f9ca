// SPDX-License-Identifier: GPL-3.0-or-later

// Jumps along the timeline of a played game: the price and its payment, the world put back, the
// refund of the buildings undone, the play clock and the counters.

#include "sim/PlacementRules.hpp"
#include "sim/TileType.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

namespace
{
/// Where the turret of the fixture stands, in the calm map's corridor.
const TileCoords TurretTile{2, 3};

/// A calm game played to entry 5, with a turret bought just after entry 2 was recorded.
class Jump : public ::testing::Test
{
protected:
    Jump()
    {
        game.playToEntry(2);
        EXPECT_TRUE(game.session.place(TurretTile, TurretSite));
        game.playToEntry(5);
    }

    GameSession& session() { return game.session; }
    World& world() { return game.world(); }

    /// Steps of play until the next entry is recorded, counted.
    unsigned stepsToNextEntry()
    {
        const int present = session().timeline().current();
        unsigned steps = 0;
        while (session().timeline().current() == present)
        {
            session().step();
            ++steps;
        }
        return steps;
    }

    TestSession game{calmMap()};
};

TEST_F(Jump, BackPaysPerEntryPutsTheWorldBackAndRefundsTheBuildingsItUndoes)
{
    const unsigned goldBefore = world().gold;
    const JumpQuote quote = session().quoteJump(2);
    ASSERT_TRUE(quote.possible);
    EXPECT_EQ(quote.cost, 3 * JumpCostPerEntry);
    EXPECT_EQ(quote.refund, static_cast<int>(buildingPrice(TurretSite)));

    ASSERT_TRUE(session().jump(2));

    EXPECT_EQ(session().timeline().current(), 2);
    EXPECT_EQ(world().gold, goldBefore - quote.cost + buildingPrice(TurretSite));
    EXPECT_EQ(world().state.tileMap.at(TurretTile.column, TurretTile.row), static_cast<unsigned>(Floor));
    EXPECT_TRUE(world().state.turrets.empty());
    EXPECT_TRUE(sameState(world().state, *session().timeline().find(2)));
    const PlayCounters& counters = world().state.counters;
    EXPECT_EQ(counters.jumpsBack, 1);
    EXPECT_EQ(counters.jumpsForward, 0);
    EXPECT_EQ(counters.jumpGoldSpent, static_cast<int>(quote.cost));
    // The turret placed after the entry is no longer counted; the jump's price is.
    EXPECT_EQ(counters.turretsPlaced, 0);
}

TEST_F(Jump, TheGoldIsTestedBeforeTheRefundComes)
{
    const JumpQuote quote = session().quoteJump(2);
    ASSERT_GT(quote.refund, 0);
    struct Case
    {
        const char* name;
        unsigned gold;
        bool jumps;
    };
    const Case cases[] = {
        {"exactly the price", quote.cost, true},
        {"one short, though the refund would cover it", quote.cost - 1, false},
        {"none", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSession other(calmMap());
        other.playToEntry(2);
        ASSERT_TRUE(other.session.place(TurretTile, TurretSite));
        other.playToEntry(5);
        other.world().gold = c.gold;
        const WorldState before = other.world().state;
        const unsigned tickBefore = other.session.tickCount();

        EXPECT_EQ(other.session.canJump(2), c.jumps);
        EXPECT_EQ(other.session.jump(2), c.jumps);

        if (c.jumps)
        {
            EXPECT_EQ(other.session.timeline().current(), 2);
            EXPECT_EQ(other.world().gold, static_cast<unsigned>(quote.refund));
            continue;
        }
        EXPECT_EQ(other.session.timeline().current(), 5);
        EXPECT_EQ(other.world().gold, c.gold);
        EXPECT_EQ(other.session.tickCount(), tickBefore);
        EXPECT_TRUE(sameState(other.world().state, before));
        EXPECT_EQ(other.world().state.counters.jumpsBack, 0);
        EXPECT_EQ(other.world().state.counters.jumpGoldSpent, 0);
    }
}

TEST_F(Jump, ThePresentEntryIsNoJump)
{
    const unsigned goldBefore = world().gold;
    const unsigned tickBefore = session().tickCount();
    EXPECT_FALSE(session().quoteJump(5).possible);
    EXPECT_FALSE(session().canJump(5));
    EXPECT_FALSE(session().jump(5));
    EXPECT_EQ(world().gold, goldBefore);
    EXPECT_EQ(session().tickCount(), tickBefore);
    EXPECT_EQ(world().state.counters.jumpsBack + world().state.counters.jumpsForward, 0);
}

TEST_F(Jump, TheNextEntryComesOneEntryAfterTheEntryJumpedTo)
{
    // Back to 1, then forward to 4 over the future left behind.
    for (const int index : {1, 4})
    {
        SCOPED_TRACE("jump to " + std::to_string(index));
        world().gold = 1000;
        ASSERT_TRUE(session().jump(index));
        EXPECT_EQ(session().tickCount(), GameSession::clockAfterJump(index));
        // The entry stands for the step that recorded it: the next one comes a whole entry's
        // steps after that step.
        EXPECT_EQ(stepsToNextEntry(), StepsPerEntry - 1);
        EXPECT_EQ(session().timeline().current(), index + 1);
        EXPECT_EQ(session().tickCount(), StepsPerEntry * static_cast<unsigned>(index + 1));
    }
    EXPECT_EQ(world().state.counters.jumpsBack, 1);
    EXPECT_EQ(world().state.counters.jumpsForward, 1);
}

TEST_F(Jump, ForwardIsFreeAndKeepsTheGoldEarnedOnTheWay)
{
    world().gold = 1000;
    ASSERT_TRUE(session().jump(1));
    const unsigned goldBefore = world().gold;
    const JumpQuote quote = session().quoteJump(4);
    ASSERT_TRUE(quote.possible);
    EXPECT_EQ(quote.cost, 0u);
    EXPECT_EQ(quote.refund, 0);

    ASSERT_TRUE(session().jump(4));

    EXPECT_EQ(session().timeline().current(), 4);
    EXPECT_EQ(world().gold, goldBefore + 3 * GoldEarnedPerEntry);
    EXPECT_EQ(world().state.counters.jumpsForward, 1);
    EXPECT_EQ(world().state.counters.jumpGoldSpent, static_cast<int>(4 * JumpCostPerEntry));
}
} // namespace
