// SPDX-License-Identifier: GPL-3.0-or-later

// The game without the player's jumps, played on its own thread after the end, and the words the
// end screen makes of it.

#include "session/JumpWorth.hpp"
#include "sim/PlacementRules.hpp"
#include "support/TestMaps.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

namespace
{
/// The calm map's corridor, and two tiles of the busy rooms' free floor.
const TileCoords CalmTile{2, 3};
const TileCoords BusyTurretTile{11, 10};
const TileCoords BusyBarricadeTile{5, 14};

// Equal length is part of the match: std::equal gets both ends, so a line that stops an entry
// early differs and is never read past its end.
bool samePoints(const std::vector<FuturePoint>& a, const std::vector<FuturePoint>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FuturePoint& x, const FuturePoint& y)
                      {
                          return x.entry == y.entry && x.step == y.step && x.humans == y.humans &&
                                 x.zombies == y.zombies && x.corpses == y.corpses;
                      });
}

/// Plays the session on with no command until its line is lost or won, or for the longest game
/// time the game without jumps is given, and gives the points it recorded.
std::vector<FuturePoint> playedOut(GameSession& session)
{
    // The end is judged from the recorded points, not from the world, so a line whose last human
    // dies between two entries is still stepped on until the next entry records zero humans. The
    // tick limit ends a line where neither side dies out.
    while (session.tickCount() < NoJumpGame::MaxSteps &&
           FutureTree::endOf(session.futures().livePoints()).kind == FutureEnd::Kind::LastEntry)
        session.step();
    return session.futures().livePoints();
}

// The expected line comes from a second session with the same map, seed, gold and building steps,
// but no jump. The first line is what was played before the first jump back: turret and barricade
// belong to it, the mine does not. The live game ends up with none of the three, since the jump to
// 3 undoes the barricade and the jump to 1 undoes turret and mine, so the game without jumps can't
// be had by playing the live world on.
TEST(NoJumpGame, PlaysTheFirstLineOnWithItsOwnBuildingsAsIfNoJumpHadBeenTaken)
{
    // The game played: a turret and a barricade, then jumps back with other buildings after them.
    TestSession played(busyRoomsMap(), 3);
    GameSession& session = played.session;
    session.world().gold = 1000;
    played.playToEntry(2);
    ASSERT_TRUE(session.apply(Command::build(BusyTurretTile, TurretSite)));
    played.playToEntry(4);
    // The extra 25 steps put the barricade between two recordings, so it has to be built again at
    // its own step and not merely at an entry.
    for (int i = 0; i < 25; ++i)
        session.step();
    ASSERT_TRUE(session.apply(Command::build(BusyBarricadeTile, BarricadeSite)));
    played.playToEntry(6);
    // From here on nothing belongs to the first line. This jump pays for three entries and the
    // later one from 5 to 1 for four, which is why the game was given gold to spare.
    ASSERT_TRUE(session.apply(Command::jump(3)));
    ASSERT_TRUE(session.apply(Command::build({3, 3}, MineSite)));
    played.playToEntry(5);
    ASSERT_TRUE(session.apply(Command::jump(1)));
    played.playToEntry(3);

    // The same game played through once, the same buildings at the same steps and no jump.
    TestSession unjumped(busyRoomsMap(), 3);
    unjumped.session.world().gold = 1000;
    unjumped.playToEntry(2);
    ASSERT_TRUE(unjumped.session.apply(Command::build(BusyTurretTile, TurretSite)));
    unjumped.playToEntry(4);
    // The same 25 steps as above: a barricade built at another step could change the fight and
    // with it every later point.
    for (int i = 0; i < 25; ++i)
        unjumped.session.step();
    ASSERT_TRUE(unjumped.session.apply(Command::build(BusyBarricadeTile, BarricadeSite)));
    const std::vector<FuturePoint> expected = playedOut(unjumped.session);

    EXPECT_FALSE(session.noJumpGame().started());
    EXPECT_FALSE(session.noJumpGame().waitUntilDone()) << "nothing to wait for before the end";
    // The game is played on another thread, so the wait must come back true before the result is
    // read.
    session.playWithoutJumps();
    EXPECT_TRUE(session.noJumpGame().started());
    ASSERT_TRUE(session.noJumpGame().waitUntilDone());
    const std::optional<NoJumpResult> result = session.noJumpGame().result();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(samePoints(result->points, expected));
    const FutureEnd end = FutureTree::endOf(expected);
    EXPECT_EQ(result->end.kind, end.kind);
    EXPECT_EQ(result->end.entry, end.entry);
    // Cut short means that the step limit came while both humans and zombies were left, which is
    // the case where the end is merely the last entry.
    EXPECT_EQ(result->cutShort, end.kind == FutureEnd::Kind::LastEntry);
    // The live game was not touched: it stands where the jumps left it.
    EXPECT_EQ(session.timeline().current(), 3);
}

TEST(NoJumpGame, StopsAtTenMinutesOfGameTimeWhenNothingEndsIt)
{
    TestSession game(calmMap());
    game.playToEntry(2);
    // The jump back to 2 undoes this turret in the live game, while the game without jumps still
    // has it to build.
    ASSERT_TRUE(game.session.apply(Command::build(CalmTile, TurretSite)));
    game.playToEntry(4);
    ASSERT_TRUE(game.session.apply(Command::jump(2)));
    game.session.playWithoutJumps();
    ASSERT_TRUE(game.session.noJumpGame().waitUntilDone());
    const NoJumpResult result = *game.session.noJumpGame().result();
    EXPECT_TRUE(result.cutShort);
    EXPECT_EQ(result.end.kind, FutureEnd::Kind::LastEntry);
    // Entry n is recorded at step n * StepsPerEntry, so a game that runs the full time has one
    // point per whole entry and its last point falls exactly on MaxSteps.
    ASSERT_EQ(result.points.size(), NoJumpGame::MaxSteps / StepsPerEntry);
    EXPECT_EQ(result.points.back().step, NoJumpGame::MaxSteps);
    // Ten minutes of sixty seconds at sixty steps each, 36000 steps.
    EXPECT_EQ(NoJumpGame::MaxSteps, 10u * 60u * 60u);
}

TEST(NoJumpGame, APlayAgainDropsTheGameWithoutJumpsOfTheGameBefore)
{
    // With no human on the map the very first recorded entry already counts as lost, so the game
    // without jumps is over at entry 1 and the test stays quick. No step of the live game is
    // needed before it starts.
    TestSession game(ZombiesOnlyMap);
    game.session.playWithoutJumps();
    ASSERT_TRUE(game.session.noJumpGame().waitUntilDone());
    EXPECT_EQ(game.session.noJumpGame().result()->end.kind, FutureEnd::Kind::Lost);
    EXPECT_EQ(game.session.noJumpGame().result()->end.entry, 1);
    game.session.restart();
    EXPECT_FALSE(game.session.noJumpGame().started());
    EXPECT_FALSE(game.session.noJumpGame().result().has_value());
}

TEST(JumpWorth, SaysWhatTheJumpsBoughtInWords)
{
    // A game without jumps that lost its last human at the given entry, so each human alive in the
    // jumped game counts as saved.
    const auto lost = [](int entry)
    {
        NoJumpResult result;
        result.points = {{entry, entryStep(entry), 0, 9, 0}};
        result.end = {FutureEnd::Kind::Lost, entry, entryStep(entry)};
        return result;
    };
    // A game without jumps that ran out of time at entry 200 with the given humans still alive.
    const auto going = [](int humans)
    {
        NoJumpResult result;
        result.points = {{200, entryStep(200), humans, 3, 0}};
        result.end = {FutureEnd::Kind::LastEntry, 200, entryStep(200)};
        result.cutShort = true;
        return result;
    };
    struct Case
    {
        const char* name;
        int jumps;
        int humans;
        std::optional<NoJumpResult> noJump;
        bool known;
        int saved;
        const char* words;
    };
    // Humans saved are the live humans less those at the end of the game without jumps: 5 - 0 = 5,
    // 4 - 3 = 1, 1 - 3 = -2, which the words turn into a cost of 2. A missing result leaves the
    // worth unknown only if there were jumps; with none there is nothing to compare.
    const Case cases[] = {
        {"several saved", 3, 5, lost(40), true, 5, "Your 3 jumps back saved 5 humans"},
        {"one and one", 1, 4, going(3), true, 1, "Your 1 jump back saved 1 human"},
        {"none saved", 2, 3, going(3), true, 0, "Your 2 jumps back saved no human"},
        {"humans lost by jumping", 4, 1, going(3), true, -2, "Your 4 jumps back cost 2 humans"},
        {"no jump taken", 0, 6, std::nullopt, true, 0, "You never jumped back"},
        {"still being played", 2, 6, std::nullopt, false, 0, ""},
    };
    for (const Case& c : cases)
    {
        const JumpWorth worth = JumpWorth::of(c.jumps, c.humans, c.noJump);
        EXPECT_EQ(worth.known, c.known) << c.name;
        EXPECT_EQ(worth.jumpsBack, c.jumps) << c.name;
        EXPECT_EQ(worth.humansSaved, c.saved) << c.name;
        EXPECT_EQ(worth.words, c.words) << c.name;
    }
}

TEST(JumpWorth, OfAGameCountsItsJumpsBackAndItsLiveHumans)
{
    TestSession game(calmMap());
    game.session.world().gold = 1000;
    game.playToEntry(3);
    ASSERT_TRUE(game.session.apply(Command::jump(1)));
    game.playToEntry(2);
    ASSERT_TRUE(game.session.apply(Command::jump(1)));
    // Two jumps are taken but there is no result to compare with yet, so the worth can't be known.
    EXPECT_FALSE(JumpWorth::of(game.session).known);
    game.session.playWithoutJumps();
    ASSERT_TRUE(game.session.noJumpGame().waitUntilDone());
    // The calm map loses no human either way.
    const JumpWorth worth = JumpWorth::of(game.session);
    EXPECT_TRUE(worth.known);
    EXPECT_EQ(worth.jumpsBack, 2);
    EXPECT_EQ(worth.words, "Your 2 jumps back saved no human");
}
} // namespace
