// SPDX-License-Identifier: GPL-3.0-or-later

// A forward jump that finds its steps worked out ahead must leave the game exactly as the plain
// fast-forward does: the world, the random source, what the particles are asked for and read, the
// timeline's entries, the gold, the counters and the bites. The work ahead starts again when the
// player builds or jumps, and a jump beyond what it has done fast-forwards only the rest.

#include "session/WorkAhead.hpp"
#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "support/FileText.hpp"
#include "support/SameState.hpp"
#include "support/ShippedMaps.hpp"
#include "support/TestSession.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t Seed = 20270104;

/// A game whose fast-forwarded steps are watched as the particle system watches them: after every
/// step, each trail still attached reads where its projectile stands, and each burst asked for
/// draws from the random source for the six steps it lasts. All that is read goes into a log.
struct WatchedGame
{
    explicit WatchedGame(const std::string& mapText)
        : game(
              std::make_unique<TestSession>(mapText, Seed, [this](const FastForwardStep& step) { return watch(step); }))
    {
        game->world().gold = 3000;
    }

    bool watch(const FastForwardStep& step)
    {
        if (step.done == 0)
            return true;
        Recorder& recorder = game->recorder;
        for (const Recorder::Emitter& emitter : recorder.emitters)
        {
            log.push_back(emitter.followed->position.x);
            log.push_back(emitter.followed->position.y);
            log.push_back(emitter.followed->rotation);
        }
        for (std::size_t i = seenEffects; i < recorder.effects.size(); ++i)
        {
            log.push_back(static_cast<float>(recorder.effects[i].type));
            log.push_back(recorder.effects[i].x);
            log.push_back(recorder.effects[i].y);
            bursts.push_back(6);
        }
        seenEffects = recorder.effects.size();
        for (int& left : bursts)
        {
            if (left-- > 0)
                log.push_back(randomUniform(-180.f, 180.f));
        }
        log.push_back(static_cast<float>(recorder.emitters.size()));
        return true;
    }

    /// Builds a turret, a barricade and a mine on the first free tiles from a place on.
    void build(unsigned from)
    {
        const unsigned side = game->world().state.tileMap.side;
        int type = TurretSite;
        for (unsigned k = 0; k < side * side && type <= static_cast<int>(MineSite); ++k)
        {
            const unsigned tile = (from + k * 7) % (side * side);
            if (game->session.place({tile % side, tile / side}, type))
                ++type;
        }
    }

    /// The same play up to a jump on either game: entries of play with building, a jump back,
    /// and more building, which leaves an abandoned future ahead.
    void playUpToTheJump()
    {
        build(40);
        game->playToEntry(4);
        build(200);
        game->playToEntry(12);
        ASSERT_TRUE(game->session.jump(3));
        build(120);
    }

    std::unique_ptr<TestSession> game;
    std::vector<float> log;
    std::vector<int> bursts;
    std::size_t seenEffects = 0;
};

/// Everything a jump's outcome is compared by.
void expectSameGame(WatchedGame& speculative, WatchedGame& plain, RandomState speculativeRandom,
                    RandomState plainRandom)
{
    GameSession& a = speculative.game->session;
    GameSession& b = plain.game->session;
    EXPECT_TRUE(sameState(a.world().state, b.world().state));
    EXPECT_EQ(speculativeRandom, plainRandom);
    EXPECT_EQ(speculative.log, plain.log);
    EXPECT_EQ(speculative.game->recorder.emitters.size(), plain.game->recorder.emitters.size());
    EXPECT_EQ(a.world().gold, b.world().gold);
    EXPECT_EQ(a.tickCount(), b.tickCount());
    EXPECT_EQ(a.world().state.counters, b.world().state.counters);
    ASSERT_EQ(a.timeline().current(), b.timeline().current());
    ASSERT_EQ(a.timeline().snapshots().size(), b.timeline().snapshots().size());
    for (std::size_t i = 0; i < a.timeline().snapshots().size(); ++i)
    {
        const WorldState& x = a.timeline().snapshots()[i];
        const WorldState& y = b.timeline().snapshots()[i];
        SCOPED_TRACE("entry " + std::to_string(y.index));
        EXPECT_EQ(x.index, y.index);
        EXPECT_TRUE(sameState(x, y));
        EXPECT_EQ(x.counters, y.counters);
        const std::vector<Bite>& xs = a.bites().bitesOf(y.index);
        const std::vector<Bite>& ys = b.bites().bitesOf(y.index);
        ASSERT_EQ(xs.size(), ys.size());
        for (std::size_t k = 0; k < xs.size(); ++k)
        {
            EXPECT_EQ(xs[k].step, ys[k].step);
            EXPECT_EQ(xs[k].position, ys[k].position);
        }
    }
    EXPECT_EQ(a.bites().unrecorded().size(), b.bites().unrecorded().size());
}

/// How far the work ahead has gone when the player clicks.
enum class Ahead
{
    Finished,  ///< It has worked out every entry the timeline reaches
    Partly,    ///< It has worked out some entries, not the one clicked
    Restarted, ///< It had finished when the player built: it starts again from there
};

struct JumpCase
{
    Ahead ahead;
    const char* name;
};

class SpeculativeJump : public ::testing::TestWithParam<JumpCase>
{
};

TEST_P(SpeculativeJump, ComesToExactlyWhatThePlainReplayComesTo)
{
    for (const std::string& map : shippedMaps())
    {
        SCOPED_TRACE(map);
        const std::string text = fileText(map);

        const bool builds = GetParam().ahead == Ahead::Restarted;
        WatchedGame plain(text);
        plain.playUpToTheJump();
        if (builds)
            plain.build(300);
        const int target = plain.game->session.timeline().current() + 9;
        plain.log.clear();
        ASSERT_TRUE(plain.game->session.jump(target));
        ASSERT_EQ(plain.game->session.timeline().current(), target) << "the game ended before the jump's entry";
        // The replay had trails and bursts to show: the comparison of the logs means something.
        ASSERT_FALSE(plain.log.empty());
        plain.game->playToEntry(target + 2);
        const RandomState plainRandom = randomState();

        WatchedGame speculative(text);
        speculative.game->session.setSpeculation(true);
        WorkAhead& ahead = *speculative.game->session.speculation();
        if (GetParam().ahead == Ahead::Partly)
            ahead.holdAt(target - 4);
        speculative.playUpToTheJump();
        switch (GetParam().ahead)
        {
        case Ahead::Finished:
            ASSERT_TRUE(ahead.waitUntilReached(target));
            break;
        case Ahead::Partly:
            ASSERT_TRUE(ahead.waitUntilReached(target - 4));
            break;
        case Ahead::Restarted:
            ASSERT_TRUE(ahead.waitUntilReached(target));
            speculative.build(300);
            break;
        }
        speculative.log.clear();
        const unsigned start = speculative.game->session.tickCount();
        ASSERT_TRUE(speculative.game->session.jump(target));
        const unsigned worked = speculative.game->session.workedOutSteps();
        const unsigned replayed = GameSession::clockAfterJump(target) - start;
        if (GetParam().ahead == Ahead::Finished)
        {
            EXPECT_EQ(worked, replayed - 1) << "all but the step after the entry's recording was worked out";
        }
        if (GetParam().ahead == Ahead::Partly)
        {
            EXPECT_EQ(worked, entryStep(target - 4) - start) << "the steps up to the entry held at were worked out";
        }
        speculative.game->playToEntry(target + 2);
        const RandomState speculativeRandom = randomState();

        expectSameGame(speculative, plain, speculativeRandom, plainRandom);
    }
}

INSTANTIATE_TEST_SUITE_P(AnyProgress, SpeculativeJump,
                         ::testing::Values(JumpCase{Ahead::Finished, "Finished"}, JumpCase{Ahead::Partly, "Partly"},
                                           JumpCase{Ahead::Restarted, "Restarted"}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
TEST(WorkAhead, WorksNoFartherThanTheTimelineReachesAndFollowsPlay)
{
    TestSession game(busyRoomsMap(), Seed);
    game.playToEntry(20);
    ASSERT_EQ(game.session.timeline().current(), 20) << "the busy rooms ended too soon";
    game.session.setSpeculation(true);
    const WorkAhead& ahead = *game.session.speculation();
    const int last = game.session.timeline().snapshots().back().index;
    ASSERT_EQ(last, 20 + FutureEntries);

    // It stops at the timeline's last entry and sleeps there.
    EXPECT_FALSE(ahead.waitUntilReached(last + 1));
    EXPECT_EQ(ahead.reached(), last);

    // Each entry played lets it work one entry farther.
    game.playToEntry(21);
    EXPECT_TRUE(ahead.waitUntilReached(last + 1));
    EXPECT_FALSE(ahead.waitUntilReached(last + 2));
    EXPECT_EQ(ahead.reached(), last + 1);
}
} // namespace
