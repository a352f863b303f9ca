// SPDX-License-Identifier: GPL-3.0-or-later

// A forward jump fast-forwards the steps of play up to its entry: it must come to the world that
// plain play from the same moment comes to, silently, and stop where its hook says.

#include "sim/TileType.hpp"
#include "support/SameState.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t Seed = 20240611;

/// The busy rooms played to entry 6 with a turret, a barricade and a mine bought on the way,
/// then taken back to entry 2, with gold to spare.
void playAndGoBack(TestSession& game)
{
    game.world().gold = 1000;
    game.playToEntry(1);
    ASSERT_TRUE(game.session.place({6, 2}, TurretSite));
    game.playToEntry(3);
    ASSERT_TRUE(game.session.place({14, 5}, BarricadeSite));
    ASSERT_TRUE(game.session.place({11, 9}, MineSite));
    game.playToEntry(6);
    ASSERT_EQ(game.session.timeline().current(), 6) << "the busy rooms ended too soon";
    ASSERT_TRUE(game.session.jump(2));
    game.recorder.clear();
}

TEST(FastForward, ComesSilentlyToTheWorldThatPlainPlayComesTo)
{
    std::vector<FastForwardStep> told;
    TestSession jumped(busyRoomsMap(), Seed,
                       [&told](const FastForwardStep& stepped)
                       {
                           told.push_back(stepped);
                           return true;
                       });
    playAndGoBack(jumped);
    TestSession played(busyRoomsMap(), Seed);
    playAndGoBack(played);
    const unsigned start = jumped.session.tickCount();

    ASSERT_TRUE(jumped.session.jump(6));
    played.playToEntry(6);

    ASSERT_EQ(jumped.session.timeline().current(), 6);
    ASSERT_EQ(played.session.timeline().current(), 6);
    EXPECT_TRUE(sameState(jumped.world().state, *played.session.timeline().find(6)));
    for (int index = 3; index <= 6; ++index)
    {
        SCOPED_TRACE("entry " + std::to_string(index));
        EXPECT_TRUE(sameState(*jumped.session.timeline().find(index), *played.session.timeline().find(index)));
    }
    EXPECT_EQ(jumped.world().gold, played.world().gold);
    EXPECT_EQ(jumped.session.tickCount(), GameSession::clockAfterJump(6));
    EXPECT_EQ(jumped.world().state.counters.jumpsForward, 1);

    // The fight was heard in plain play and not at all in the fast-forward, whose sound comes back on.
    EXPECT_FALSE(played.recorder.sounds.empty());
    EXPECT_TRUE(jumped.recorder.sounds.empty());
    EXPECT_FALSE(jumped.world().silent);
    EXPECT_FALSE(jumped.session.fastForwarding());

    // The hook heard of the start and of every fast-forwarded step, in order, to the end.
    ASSERT_EQ(told.size(), GameSession::clockAfterJump(6) - start + 1);
    for (std::size_t i = 0; i < told.size(); ++i)
    {
        ASSERT_EQ(told[i].done, i);
        ASSERT_EQ(told[i].total, told.size() - 1);
        ASSERT_EQ(told[i].ending, Ending::None);
    }
    EXPECT_EQ(told.front().share(), 0.f);
    EXPECT_EQ(told.back().share(), 1.f);
}

TEST(FastForward, AHookThatStopsItLeavesTheWorldWhereTheFastForwardGotTo)
{
    // Stopped as it starts, and after a hundred steps.
    for (const unsigned stopAfter : {0u, 100u})
    {
        SCOPED_TRACE("stopped after " + std::to_string(stopAfter) + " steps");
        TestSession jumped(busyRoomsMap(), Seed,
                           [stopAfter](const FastForwardStep& stepped) { return stepped.done < stopAfter; });
        playAndGoBack(jumped);
        TestSession played(busyRoomsMap(), Seed);
        playAndGoBack(played);
        const unsigned start = jumped.session.tickCount();

        jumped.session.jump(6);
        for (unsigned i = 0; i < stopAfter; ++i)
            played.session.step();

        EXPECT_EQ(jumped.session.tickCount(), start + stopAfter);
        EXPECT_EQ(jumped.session.timeline().current(), 2);
        EXPECT_TRUE(sameState(jumped.world().state, played.world().state));
        EXPECT_EQ(jumped.world().gold, played.world().gold);
        EXPECT_FALSE(jumped.world().silent);
        EXPECT_FALSE(jumped.session.fastForwarding());
    }
}
} // namespace
