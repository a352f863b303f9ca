// SPDX-License-Identifier: GPL-3.0-or-later

// Entering a future left behind: the jump back to its fork under the jump rules, its buildings
// placed again as the fast-forward reaches their steps, and the world brought back exactly as
// it stood on that future, on every shipped map.

#include "sim/PlacementRules.hpp"
#include "support/BranchingGame.hpp"
#include "support/BranchingScript.hpp"
#include "support/SameState.hpp"
#include "support/ShippedMaps.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

/// A calm game whose first line buys a turret as entry 3 is recorded and plays to 6, then jumps
/// back to 3 (branch 0: 4 to 6, the turret with it), buys a barricade and plays to 5.
class EnteringRules : public ::testing::Test
{
protected:
    EnteringRules() { EXPECT_TRUE(playTwoCalmLines(session(), branching)); }

    GameSession& session() { return game.session; }

    TestSession game{calmMap()};
    BranchingGame branching{game.session};
};

TEST_F(EnteringRules, TheGoldPaysTheJumpBackBeforeTheRefundAndThenTheBuildingsAsTheyCome)
{
    // Entering branch 0 at 6 jumps back two entries, to 3, and refunds the barricade.
    const unsigned price = 2 * JumpCostPerEntry;
    const unsigned refund = buildingPrice(BarricadeSite);
    struct Case
    {
        const char* name;
        unsigned gold;
        bool changed;
        EnteringOutcome::Kind outcome;
    };
    const Case cases[] = {
        {"the refund would pay, the gold does not", price - 1, false, EnteringOutcome::Kind::NotEnoughGold},
        {"the jump paid, the turret not", price + buildingPrice(TurretSite) - refund - 1, true,
         EnteringOutcome::Kind::BuildingRefused},
        {"the jump and the turret paid", price + buildingPrice(TurretSite) - refund, true,
         EnteringOutcome::Kind::Entered},
    };
    for (const Case& c : cases)
    {
        TestSession fresh(calmMap());
        BranchingGame played(fresh.session);
        GameSession& s = fresh.session;
        ASSERT_TRUE(playTwoCalmLines(s, played));
        s.world().gold = c.gold;
        const WorldState before = s.world().state;
        const std::size_t logged = s.commandLog().commands().size();

        EXPECT_EQ(s.quoteEntering(0, 6).cost, static_cast<int>(price)) << c.name;
        EXPECT_EQ(s.apply(Command::enterBranch(0, 6)), c.changed) << c.name;
        EXPECT_EQ(s.lastEntering().kind, c.outcome) << c.name;
        EXPECT_EQ(s.commandLog().commands().size(), logged + (c.changed ? 1 : 0)) << c.name;
        if (!c.changed)
        {
            EXPECT_TRUE(sameState(s.world().state, before)) << c.name;
            EXPECT_EQ(s.world().gold, c.gold) << c.name;
            EXPECT_EQ(s.timeline().current(), 5) << c.name;
            EXPECT_EQ(s.futures().branches().size(), 1u) << c.name;
        }
        else if (c.outcome == EnteringOutcome::Kind::BuildingRefused)
        {
            // The turret came as entry 3 was recorded: entering stops right at the fork, unbuilt.
            EXPECT_EQ(s.lastEntering().refusal, PlacementCheck::NotEnoughGold) << c.name;
            EXPECT_EQ(s.lastEntering().reached, 3) << c.name;
            EXPECT_EQ(s.timeline().current(), 3) << c.name;
            EXPECT_EQ(s.tickCount(), entryStep(3)) << c.name;
            EXPECT_EQ(s.world().gold, c.gold - price + refund) << c.name;
            EXPECT_TRUE(s.world().state.turrets.empty()) << c.name;
            EXPECT_TRUE(s.world().state.barricades.empty()) << c.name;
            // Nothing of the branch is lost: it forks at 3 still, and the line left beside it.
            ASSERT_EQ(s.futures().branches().size(), 2u) << c.name;
            const FutureBranch& kept = s.futures().branches().back();
            EXPECT_EQ(kept.forkEntry, 3) << c.name;
            EXPECT_EQ(kept.points.size(), 3u) << c.name;
            EXPECT_EQ(kept.builds.size(), 1u) << c.name;
        }
        else
        {
            EXPECT_EQ(s.world().gold, c.gold - price + refund - buildingPrice(TurretSite) + 3 * GoldEarnedPerEntry)
                << c.name;
            expectEnteredAsKept(s, played, "first", 6);
        }
    }
}

TEST_F(EnteringRules, AFutureForkingAtThePresentEntryIsEnteredWithoutAPrice)
{
    session().world().gold = 1000;
    for (unsigned i = 0; i < 100; ++i)
        session().step();
    // Back to 4: branch 1 keeps the second line's 5, and forks at the present entry.
    ASSERT_TRUE(session().apply(Command::jump(4)));
    for (unsigned i = 0; i < 50; ++i)
        session().step();
    ASSERT_EQ(session().timeline().current(), 4);
    EXPECT_FALSE(session().quoteJump(4).possible) << "the bar offers no jump to the present";
    const EnteringOutcome quote = session().quoteEntering(1, 5);
    EXPECT_EQ(quote.kind, EnteringOutcome::Kind::Entered);
    EXPECT_EQ(quote.cost, 0);

    const unsigned gold = session().world().gold;
    ASSERT_TRUE(session().apply(Command::enterBranch(1, 5)));
    expectEnteredAsKept(session(), branching, "second", 5);
    EXPECT_EQ(session().world().gold, gold + GoldEarnedPerEntry);

    // Then into the first line's 6, two entries back from 5 at its fork 3.
    ASSERT_TRUE(session().apply(Command::enterBranch(0, 6)));
    expectEnteredAsKept(session(), branching, "first", 6);
}

TEST_F(EnteringRules, NoSuchFutureOrAForkTheTimelineForgotIsRefusedWithoutChange)
{
    EXPECT_FALSE(session().apply(Command::enterBranch(7, 5)));
    EXPECT_EQ(session().lastEntering().kind, EnteringOutcome::Kind::NoSuchPoint);
    EXPECT_FALSE(session().apply(Command::enterBranch(0, 3))) << "3 is the fork, not the branch's";
    EXPECT_EQ(session().lastEntering().kind, EnteringOutcome::Kind::NoSuchPoint);

    // Entry 3 is forgotten once the present is MaxPast + 1 entries past it.
    session().world().gold = 10000;
    game.playToEntry(Timeline::forgottenAt(3) - 1);
    EXPECT_EQ(session().quoteEntering(0, 6).kind, EnteringOutcome::Kind::Entered);
    game.playToEntry(Timeline::forgottenAt(3));
    const std::size_t logged = session().commandLog().commands().size();
    EXPECT_FALSE(session().apply(Command::enterBranch(0, 6)));
    EXPECT_EQ(session().lastEntering().kind, EnteringOutcome::Kind::ForkForgotten);
    EXPECT_EQ(session().commandLog().commands().size(), logged);
    EXPECT_EQ(session().timeline().current(), Timeline::forgottenAt(3));
}

TEST(EnteringAhead, TheWorkAheadStartsAgainFromTheFutureEnteredSoAForwardJumpFindsItsWorld)
{
    // Twin games on the busy rooms, one working the future out ahead.
    TestSession ahead(busyRoomsMap(), 5);
    TestSession plain(busyRoomsMap(), 5);
    ahead.session.setSpeculation(true);
    for (TestSession* game : {&ahead, &plain})
    {
        GameSession& session = game->session;
        session.world().gold = 1000;
        game->playToEntry(3);
        ASSERT_TRUE(session.apply(Command::build({11, 10}, TurretSite)));
        game->playToEntry(6);
        ASSERT_TRUE(session.apply(Command::jump(3)));
        // The work ahead now follows the line with the barricade: not the future entered below.
        ASSERT_TRUE(session.apply(Command::build({5, 14}, BarricadeSite)));
        game->playToEntry(5);
        ASSERT_TRUE(session.apply(Command::enterBranch(0, 6)));
        ASSERT_EQ(session.lastEntering().kind, EnteringOutcome::Kind::Entered);
    }
    ASSERT_TRUE(ahead.session.speculation()->waitUntilReached(8));
    ASSERT_TRUE(ahead.session.apply(Command::jump(8)));
    ASSERT_TRUE(plain.session.apply(Command::jump(8)));
    EXPECT_GT(ahead.session.workedOutSteps(), 0u);
    EXPECT_TRUE(sameState(ahead.session.world().state, plain.session.world().state));
}

class EnteringOnEveryMap : public ::testing::TestWithParam<std::string>
{
};

TEST_P(EnteringOnEveryMap, BringsTheWorldBackExactlyAsTheFutureLeftRecordedIt)
{
    TestSession game(fileText(GetParam()), 7);
    playBranchingScript(game.session);
}

TEST_P(EnteringOnEveryMap, WorksTheSameWithTheFutureWorkedOutAhead)
{
    TestSession game(fileText(GetParam()), 7);
    game.session.setSpeculation(true);
    playBranchingScript(game.session);
    EXPECT_NE(game.session.speculation(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, EnteringOnEveryMap, ::testing::ValuesIn(shippedMaps()),
                         [](const ::testing::TestParamInfo<std::string>& info)
                         {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             name.erase(std::remove_if(name.begin(), name.end(),
                                                       [](char c)
                                                       { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                        name.end());
                             return name;
                         });
} // namespace
