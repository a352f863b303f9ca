// SPDX-License-Identifier: GPL-3.0-or-later

// A copy of the live world taken in the middle of a busy game, put back into another game that
// went its own way, must play on exactly as the original did: the restore leaves nothing of the
// other game behind (trails included), and the same clicks give the same world, bit for bit.

#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "timeline/TimelineRules.hpp"

#include "support/SameState.hpp"
#include "support/TestSession.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/// Clicks of the player: which building goes where at which step (bought if the tile is free
/// and the gold suffices).
struct Placement
{
    int step;
    unsigned column;
    unsigned row;
    int type;
};

/// One step of play with the placements of that step made first, as clicks are handled before
/// the step they come in.
void playStep(TestSession& t, int step, const std::vector<Placement>& placements)
{
    for (const Placement& placement : placements)
    {
        if (placement.step == step)
            t.session.place({placement.column, placement.row}, placement.type);
    }
    t.session.step();
}

/// Every trail emitter still attached follows a projectile of the live state.
void expectTrailsOnLiveProjectiles(const TestSession& t)
{
    for (const Recorder::Emitter& emitter : t.recorder.emitters)
    {
        const auto& list = t.session.world().state.projectiles;
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Projectile& p) { return &p == emitter.followed; }));
    }
}

/// A copy of a run's state taken on the way, and the run's states after it.
struct Copy
{
    WorldState state;                                    ///< The state copied
    int step = 0;                                        ///< Step after which it was copied; 0 for none
    unsigned gold = 0;                                   ///< The gold then
    std::vector<std::pair<int, WorldState>> checkpoints; ///< The run's state one and 300 steps later
};

/// Plays the run to its last step and copies its state at the first step from copyAfter on with
/// projectiles in flight.
Copy playAndCopy(TestSession& run, const std::vector<Placement>& placements, int copyAfter, int totalSteps)
{
    Copy copy;
    for (int step = 1; step <= totalSteps; ++step)
    {
        playStep(run, step, placements);
        if (copy.step > 0 && (step == copy.step + 1 || step == copy.step + 300))
            copy.checkpoints.emplace_back(step, run.world().state);
        if (copy.step == 0 && step >= copyAfter && !run.world().state.projectiles.empty())
        {
            copy.state = run.world().state;
            copy.step = step;
            copy.gold = run.world().gold;
        }
    }
    return copy;
}

TEST(RestoredCopy, ContinuesExactlyAsTheOriginalDid)
{
    const std::uint32_t seed = 20240611;
    const int totalSteps = 3600;
    // Turrets draw a random heading, so they are bought only before the copy; barricades and
    // mines draw nothing and are bought on both sides of it.
    const std::vector<Placement> placements = {
        {120, 6, 2, TurretSite},   {400, 12, 9, MineSite},       {700, 14, 5, BarricadeSite},
        {1000, 3, 17, TurretSite}, {1300, 9, 13, BarricadeSite}, {1800, 18, 20, BarricadeSite},
        {2200, 11, 18, MineSite},  {2600, 2, 8, BarricadeSite},  {3000, 15, 14, MineSite},
    };

    // The original run, copied from step 1500 on with projectiles in flight.
    TestSession original(busyRoomsMap(), seed);
    const Copy copy = playAndCopy(original, placements, 1500, totalSteps);
    ASSERT_GT(copy.step, 0);
    ASSERT_EQ(copy.checkpoints.size(), 2u);
    ASSERT_LT(copy.step, totalSteps - 1000);

    // The run was busy: every rule of the game took part.
    const std::vector<std::string>& sounds = original.recorder.sounds;
    for (const char* sound : {"zombie-attack.wav", "zombie-turret.wav", "turret-destroy.wav", "turret-shoot.wav",
                              "mine-destroy.wav", "zombie-hit.wav"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), sound), sounds.end()) << sound;
    EXPECT_FALSE(copy.state.projectiles.empty());
    EXPECT_FALSE(copy.state.corpses.empty());
    EXPECT_FALSE(copy.state.humans.empty());
    EXPECT_GT(copy.state.goldSpent, 0);

    // A second run with the same seed goes its own way for a while, then jumps back to the copy
    // and replays the same clicks. Its way is whole entries long, so that its gold comes at the
    // same steps of its clock after the copy as the original's.
    TestSession replay(busyRoomsMap(), seed);
    const std::vector<Placement> otherPlacements = {
        {50, 4, 4, TurretSite}, {300, 20, 8, TurretSite}, {900, 12, 9, BarricadeSite}, {1400, 6, 2, MineSite}};
    for (int step = 1; step <= copy.step + 4 * static_cast<int>(StepsPerEntry); ++step)
        playStep(replay, step, otherPlacements);
    ASSERT_FALSE(replay.world().state.projectiles.empty());
    replay.world().gold = copy.gold;
    replay.world().restore(copy.state);
    expectTrailsOnLiveProjectiles(replay);
    EXPECT_TRUE(replay.recorder.emitters.empty());
    for (int step = copy.step + 1; step <= totalSteps; ++step)
    {
        playStep(replay, step, placements);
        if (step % 100 == 0)
            expectTrailsOnLiveProjectiles(replay);
        for (const auto& [checkpointStep, checkpoint] : copy.checkpoints)
        {
            if (checkpointStep == step)
            {
                SCOPED_TRACE("step " + std::to_string(step));
                EXPECT_TRUE(sameState(checkpoint, replay.world().state));
            }
        }
    }

    EXPECT_TRUE(sameState(original.world().state, replay.world().state));
    EXPECT_EQ(original.world().gold, replay.world().gold);
}
} // namespace
