// SPDX-License-Identifier: GPL-3.0-or-later

// The tree of futures of a played game: what a jump back keeps of the line it leaves, how a
// future left further up another becomes its branch, and what entering one does to the tree.

#include "sim/PlacementRules.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
/// The figures of a recorded entry, as a point of a line of play holds them.
FuturePoint pointOf(const WorldState& entry)
{
    return {entry.index, entryStep(entry.index), static_cast<int>(entry.humans.size()),
            static_cast<int>(entry.zombies.size()), static_cast<int>(entry.corpses.size())};
}

bool samePoints(const std::vector<FuturePoint>& a, const std::vector<FuturePoint>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FuturePoint& x, const FuturePoint& y)
                      {
                          return x.entry == y.entry && x.step == y.step && x.humans == y.humans &&
                                 x.zombies == y.zombies && x.corpses == y.corpses;
                      });
}

/// Entries of a line of play.
std::vector<int> entriesOf(const std::vector<FuturePoint>& points)
{
    std::vector<int> entries;
    for (const FuturePoint& point : points)
        entries.push_back(point.entry);
    return entries;
}

/// Bites by entry, as comparable pairs of step and place.
std::map<int, std::vector<std::pair<unsigned, std::pair<float, float>>>>
biteTable(const std::map<int, std::vector<Bite>>& bites)
{
    std::map<int, std::vector<std::pair<unsigned, std::pair<float, float>>>> table;
    for (const auto& [entry, filed] : bites)
    {
        for (const Bite& bite : filed)
            table[entry].push_back({bite.step, {bite.position.x, bite.position.y}});
    }
    return table;
}

TEST(FutureTree, AJumpBackKeepsTheLineItLeavesWithItsFiguresBitesAndBuildings)
{
    TestSession game(busyRoomsMap(), 3);
    GameSession& session = game.session;
    const TileCoords turretTile{11, 10};
    const TileCoords barricadeTile{5, 14};
    ASSERT_EQ(session.checkPlacement(turretTile, TurretSite), PlacementCheck::Allowed);
    game.playToEntry(2);
    ASSERT_TRUE(session.apply(Command::build(turretTile, TurretSite)));
    const float turretHeading = session.world().state.turrets.back().rotation;
    game.playToEntry(4);
    for (int i = 0; i < 30; ++i)
        session.step();
    const unsigned barricadeTick = session.tickCount();
    const std::uint32_t barricadeStep = session.commandLog().steps();
    ASSERT_TRUE(session.apply(Command::build(barricadeTile, BarricadeSite)));
    game.playToEntry(6);
    // On until a human is bitten after the last recording: that bite goes with the entry after it.
    session.world().gold = 1000;
    while (session.bites().unrecorded().empty() && session.timeline().current() < 30)
        session.step();
    const int present = session.timeline().current();

    // What the jump leaves, as the timeline and the bite log hold it before the jump.
    std::vector<FuturePoint> left;
    std::map<int, std::vector<Bite>> leftBites;
    for (int entry = 4; entry <= present; ++entry)
    {
        left.push_back(pointOf(*session.timeline().find(entry)));
        if (!session.bites().bitesOf(entry).empty())
            leftBites[entry] = session.bites().bitesOf(entry);
    }
    ASSERT_FALSE(session.bites().unrecorded().empty()) << "the busy rooms bite within an entry";
    leftBites[present + 1] = session.bites().unrecorded();
    std::vector<FuturePoint> kept;
    for (int entry = 1; entry <= 3; ++entry)
        kept.push_back(pointOf(*session.timeline().find(entry)));

    ASSERT_TRUE(session.apply(Command::jump(3)));

    const FutureTree& tree = session.futures();
    ASSERT_EQ(tree.branches().size(), 1u);
    const FutureBranch& branch = tree.branches().front();
    EXPECT_EQ(branch.parent, FutureBranch::Live);
    EXPECT_EQ(branch.forkEntry, 3);
    EXPECT_EQ(branch.forkStep, entryStep(3));
    EXPECT_TRUE(samePoints(branch.points, left));
    EXPECT_EQ(branch.end.kind, FutureEnd::Kind::LastEntry);
    EXPECT_EQ(branch.end.entry, present);
    EXPECT_EQ(biteTable(branch.bites), biteTable(leftBites));
    // The turret came before the fork: it stays with the line being played.
    ASSERT_EQ(branch.builds.size(), 1u);
    EXPECT_EQ(branch.builds[0].tick, barricadeTick);
    EXPECT_EQ(branch.builds[0].step, barricadeStep);
    EXPECT_EQ(branch.builds[0].type, static_cast<int>(BarricadeSite));
    EXPECT_EQ(branch.builds[0].tile.column, barricadeTile.column);
    EXPECT_EQ(branch.builds[0].tile.row, barricadeTile.row);
    EXPECT_TRUE(samePoints(tree.livePoints(), kept));
    EXPECT_EQ(tree.jumpsBack(), 1);
    // The first line's buildings are those before the first jump back, the turret's heading with it.
    ASSERT_EQ(tree.firstLineBuilds().size(), 2u);
    EXPECT_EQ(tree.firstLineBuilds()[0].heading, turretHeading);

    // Play goes on: the line being played records its entries anew, the branch keeps its own.
    game.playToEntry(5);
    EXPECT_EQ(entriesOf(tree.livePoints()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(samePoints(tree.branches().front().points, left));
}

TEST(FutureTree, AFutureLeftFurtherUpAnotherBecomesItsBranchAndEnteringReshapesTheTree)
{
    TestSession game(calmMap());
    GameSession& session = game.session;
    session.world().gold = 10000;
    game.playToEntry(8);
    ASSERT_TRUE(session.apply(Command::jump(5))); // branch 0: 6 to 8, off the line played at 5
    game.playToEntry(7);
    ASSERT_TRUE(session.apply(Command::jump(3))); // branch 1: 4 to 7, and branch 0 now off it at 5
    game.playToEntry(6);
    ASSERT_TRUE(session.apply(Command::jump(3))); // branch 2: 4 to 6, beside branch 1 at 3

    const FutureTree& tree = session.futures();
    struct Expected
    {
        int id;
        int parent;
        int fork;
        std::vector<int> entries;
    };
    const auto expectTree = [&tree](const std::vector<Expected>& expected)
    {
        ASSERT_EQ(tree.branches().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            const FutureBranch& branch = tree.branches()[i];
            EXPECT_EQ(branch.id, expected[i].id) << i;
            EXPECT_EQ(branch.parent, expected[i].parent) << "branch " << branch.id;
            EXPECT_EQ(branch.forkEntry, expected[i].fork) << "branch " << branch.id;
            EXPECT_EQ(entriesOf(branch.points), expected[i].entries) << "branch " << branch.id;
        }
    };
    const int live = FutureBranch::Live;
    expectTree({{0, 1, 5, {6, 7, 8}}, {1, live, 3, {4, 5, 6, 7}}, {2, live, 3, {4, 5, 6}}});

    // The way into branch 0 goes along branch 1 to its fork first.
    const std::vector<FutureTree::Stretch> way = tree.wayTo(0, 7);
    ASSERT_EQ(way.size(), 2u);
    EXPECT_EQ(way[0].branch, 1);
    EXPECT_EQ(way[0].to, 5);
    EXPECT_EQ(way[1].branch, 0);
    EXPECT_EQ(way[1].to, 7);
    EXPECT_TRUE(tree.wayTo(0, 5).empty()) << "5 is branch 1's, not branch 0's";
    EXPECT_TRUE(tree.wayTo(9, 4).empty()) << "no branch 9";

    game.playToEntry(4);
    ASSERT_TRUE(session.apply(Command::enterBranch(0, 7)));
    // The line left at 4 is branch 3; branch 1 beyond 5 is branch 4, branch 0 beyond 7 branch 5.
    expectTree({{2, live, 3, {4, 5, 6}}, {3, live, 3, {4}}, {4, live, 5, {6, 7}}, {5, live, 7, {8}}});
    EXPECT_EQ(entriesOf(tree.livePoints()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(tree.jumpsBack(), 4);
}

TEST(FutureTree, TheBranchThatSavedMostHumansIsNamedAndEachBranchKnowsItsEnd)
{
    const auto point = [](int entry, int humans, int zombies) {
        return FuturePoint{entry, entryStep(entry), humans, zombies, 0};
    };
    struct Case
    {
        const char* name;
        std::vector<FuturePoint> points;
        FutureEnd::Kind kind;
        int entry;
        int humans;
    };
    const Case cases[] = {
        {"still going", {point(4, 5, 2), point(5, 4, 3)}, FutureEnd::Kind::LastEntry, 5, 4},
        {"last human gone", {point(4, 2, 6), point(5, 0, 8), point(6, 0, 8)}, FutureEnd::Kind::Lost, 5, 0},
        {"last zombie gone", {point(4, 3, 1), point(5, 3, 0), point(6, 3, 0)}, FutureEnd::Kind::Won, 5, 3},
    };
    for (const Case& c : cases)
    {
        const FutureEnd end = FutureTree::endOf(c.points);
        EXPECT_EQ(end.kind, c.kind) << c.name;
        EXPECT_EQ(end.entry, c.entry) << c.name;
        EXPECT_EQ(end.step, entryStep(c.entry)) << c.name;
        EXPECT_EQ(FutureTree::humansAtEnd(c.points, end), c.humans) << c.name;
    }

    // In a played game: the calm map keeps its humans on every line, so the oldest branch is best.
    TestSession game(calmMap());
    EXPECT_FALSE(game.session.futures().bestBranch().has_value());
    game.session.world().gold = 1000;
    game.playToEntry(4);
    ASSERT_TRUE(game.session.apply(Command::jump(2)));
    game.playToEntry(4);
    ASSERT_TRUE(game.session.apply(Command::jump(3)));
    EXPECT_EQ(game.session.futures().bestBranch(), 0);
}
} // namespace
