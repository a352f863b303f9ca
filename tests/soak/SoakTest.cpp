// SPDX-License-Identifier: GPL-3.0-or-later

// An hour of play of the real game: a busy map, a seeded random player who builds and jumps every
// few seconds by clicking the build buttons, the map and the timeline bar, and after every step
// the checks that would catch a leak or a broken rule. The Application runs as its main loop runs
// it (events, then the step), with its own particles and sound player; no frame is drawn.
// The map (tests/support/busy-map.txt, made by busy-map.py beside it) holds a battle of 300
// zombies and 100 humans, six caged zombies that guard turrets fire at for the whole hour, and a
// sealed room of humans that keeps the game from ending.
//
// The test command runs a few minutes of game time; QUARANTIDE_SOAK_MINUTES=60 (scripts/soak.sh)
// runs the full hour.

#include "sim/TimeStep.hpp"
#include "support/ApplicationDriver.hpp"
#include "support/PlayChecks.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace
{
/// Steps in one minute of game time.
constexpr long StepsPerMinute = 3600;

/// Bounds that a leak would break within minutes: the busy map keeps about 40 emitters and
/// 3 000 particles at its peaks, and some 140 queued sounds (beyond 128 the test waits for the
/// sound device).
constexpr std::size_t MaxEmitters = 1000;
constexpr std::size_t MaxQueuedSounds = 1000;
constexpr std::size_t MaxParticles = 50000;
constexpr unsigned MaxGold = 10000000;

/// Growth of the process's peak memory allowed while playing, in kibibytes: the game's own
/// world, timeline, particles and sounds, over what the window and the loaded assets take.
constexpr long MaxGrowthKiB = 64 * 1024;

/// Minutes of game time to play: QUARANTIDE_SOAK_MINUTES, or 3.
long soakMinutes()
{
    const char* text = std::getenv("QUARANTIDE_SOAK_MINUTES");
    const long minutes = text ? std::atol(text) : 0;
    return minutes > 0 ? minutes : 3;
}

bool builtWithAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

/// What the random player did, by kind and outcome.
struct PlayerLog
{
    std::array<int, 3> placed{};       ///< Buildings placed, by type (turret, barricade, mine)
    std::array<int, 3> unaffordable{}; ///< Placements on a free tile refused for want of gold, by type
    int refusedTiles = 0;              ///< Clicks on walls, taken tiles or beside the map
    std::array<int, 33> jumpsBack{};   ///< Backward jumps carried out, by distance
    int jumpsBackRefused = 0;          ///< Backward jumps refused for want of gold
    int jumpsForward = 0;              ///< Forward jumps carried out
    int presentClicks = 0;             ///< Clicks on the present entry
};

/// A player who acts every 1 to 4 seconds: places buildings of each type in turn anywhere, several
/// in a row until the gold runs out; jumps back by every distance in turn (waiting for the gold
/// when it is short); jumps forward to any later entry; clicks the present. Every action is a
/// click handled by the Application, and its outcome is checked against the game's rules.
class RandomPlayer
{
public:
    explicit RandomPlayer(ApplicationDriver& game) : m_game(game) {}

    /// Acts when its time has come.
    void update(long step)
    {
        if (step < m_nextAction)
            return;
        m_nextAction = step + std::uniform_int_distribution<long>(60, 240)(m_random);
        const int choice = std::uniform_int_distribution<int>(0, 99)(m_random);
        if (choice < 45)
        {
            // Several of one type in a row, as a player does, until the gold runs out.
            const int type = m_nextType;
            m_nextType = m_nextType == MineSite ? static_cast<int>(TurretSite) : m_nextType + 1;
            for (int clicks = 0; clicks < 10 && place(type); ++clicks)
            {
            }
        }
        else if (choice < 75)
            jumpBack();
        else if (choice < 90)
            jumpForward();
        else
            clickPresent();
    }

    /// Checks what a step without input did to the timeline and the gold: an entry recorded
    /// every three seconds of play, with its gold; otherwise the gold untouched. Called after
    /// every step with the present entry and the gold before it.
    void checkStep(int presentBefore, unsigned goldBefore)
    {
        const int present = app().timeline().current();
        if (present == presentBefore)
        {
            EXPECT_EQ(app().world().gold, goldBefore) << "no entry was recorded";
            return;
        }
        EXPECT_EQ(present, presentBefore + 1);
        EXPECT_EQ(app().tickCount(), entryStep(present)) << "entry " << present << " recorded";
        EXPECT_EQ(app().world().gold, goldBefore + GoldEarnedPerEntry) << "entry " << present << " recorded";
    }

    PlayerLog log; ///< What was done so far

private:
    Application& app() { return *m_game.app; }

    /// Chooses the type in the build menu if it is not chosen yet, then clicks the centre of a
    /// random tile, or now and then a point beside the map, where the map is drawn and not under
    /// the head-up display. Returns false once the gold is short.
    bool place(int type)
    {
        const std::size_t slot = static_cast<std::size_t>(type - TurretSite);
        if (app().selectedBuildType() != type)
        {
            m_game.clickOnly(m_game.buttonCentre(slot));
            EXPECT_EQ(app().selectedBuildType(), type);
        }

        const unsigned side = app().world().state.tileMap.side;
        // The map as drawn ends as far from the last tile's centre as the first tile's centre lies
        // from the window's corner.
        const sf::Vector2f mapCorner = m_game.tileCentre(side - 1, side - 1) + m_game.tileCentre(0, 0);
        const sf::Vector2u window = app().window().getSize();
        std::uniform_int_distribution<unsigned> tile(0, side - 1);
        const bool roomBeside = mapCorner.x + 1.f < static_cast<float>(window.x);
        std::uniform_real_distribution<float> x(roomBeside ? mapCorner.x : 0.f, static_cast<float>(window.x));
        std::uniform_real_distribution<float> y(0.f, static_cast<float>(window.y));
        sf::Vector2f point;
        bool onMap = false;
        unsigned column = 0;
        unsigned row = 0;
        do
        {
            onMap = !roomBeside || m_besideTheMap(m_random) > 0;
            column = tile(m_random);
            row = tile(m_random);
            point = onMap ? m_game.tileCentre(column, row) : sf::Vector2f(x(m_random), y(m_random));
        } while (app().hud().timelineEntryAt(point) || app().hud().buildButtonAt(point));

        World& world = app().world();
        const unsigned cost = app().hud().buttons.at(slot).cost;
        const unsigned goldBefore = world.gold;
        const int spentBefore = world.state.goldSpent;
        // What the game's placement rule says of the tile; beside the map nothing is built.
        const PlacementCheck check =
            onMap ? app().session().checkPlacement({column, row}, type) : PlacementCheck::NotFree;

        m_game.clickOnly(point);

        if (check == PlacementCheck::Allowed)
        {
            ++log.placed[slot];
            EXPECT_EQ(world.gold, goldBefore - cost);
            EXPECT_EQ(world.state.goldSpent, spentBefore + static_cast<int>(cost));
            EXPECT_EQ(world.state.tileMap.at(column, row), static_cast<unsigned>(type));
        }
        else
        {
            if (check == PlacementCheck::NotEnoughGold)
                ++log.unaffordable[slot];
            else
                ++log.refusedTiles;
            EXPECT_EQ(world.gold, goldBefore);
            EXPECT_EQ(world.state.goldSpent, spentBefore);
        }
        return goldBefore >= cost;
    }

    void jumpBack()
    {
        const Timeline& timeline = app().timeline();
        if (timeline.snapshots().empty())
            return;
        const int distance = m_nextDistance;
        const int index = timeline.current() - distance;
        if (index < timeline.snapshots().front().index)
            return; // not that far back yet: try again later

        World& world = app().world();
        const JumpQuote quote = app().session().quoteJump(index);
        ASSERT_TRUE(quote.possible);
        EXPECT_EQ(quote.cost, JumpCostPerEntry * static_cast<unsigned>(distance));
        const unsigned goldBefore = world.gold;
        const int currentBefore = timeline.current();
        const unsigned tickBefore = app().tickCount();

        m_game.clickOnly(m_game.entryCentre(index));

        if (goldBefore < quote.cost)
        {
            ++log.jumpsBackRefused;
            EXPECT_EQ(timeline.current(), currentBefore);
            EXPECT_EQ(world.gold, goldBefore);
            EXPECT_EQ(app().tickCount(), tickBefore);
            return;
        }
        ++log.jumpsBack[static_cast<std::size_t>(distance)];
        EXPECT_GE(quote.refund, 0);
        EXPECT_EQ(world.gold, goldBefore - quote.cost + static_cast<unsigned>(quote.refund));
        EXPECT_EQ(timeline.current(), index);
        EXPECT_EQ(world.state.index, index);
        EXPECT_EQ(app().tickCount(), GameSession::clockAfterJump(index))
            << "the play clock after the jump to " << index;
        m_nextDistance = distance % Timeline::MaxPast + 1;
    }

    void jumpForward()
    {
        const Timeline& timeline = app().timeline();
        if (timeline.snapshots().empty() || timeline.snapshots().back().index == timeline.current())
            return;
        const int index =
            std::uniform_int_distribution<int>(timeline.current() + 1, timeline.snapshots().back().index)(m_random);
        const unsigned goldBefore = app().world().gold;

        m_game.clickOnly(m_game.entryCentre(index));

        ++log.jumpsForward;
        EXPECT_EQ(timeline.current(), index);
        EXPECT_EQ(app().world().state.index, index);
        EXPECT_GE(app().world().gold, goldBefore);
        EXPECT_EQ(app().tickCount(), GameSession::clockAfterJump(index))
            << "the play clock after the jump to " << index;
    }

    void clickPresent()
    {
        const Timeline& timeline = app().timeline();
        if (timeline.snapshots().empty())
            return;
        const unsigned goldBefore = app().world().gold;
        const unsigned tickBefore = app().tickCount();
        const int present = timeline.current();
        EXPECT_FALSE(app().session().quoteJump(present).possible);

        m_game.clickOnly(m_game.entryCentre(present));

        ++log.presentClicks;
        EXPECT_EQ(timeline.current(), present);
        EXPECT_EQ(app().world().gold, goldBefore);
        EXPECT_EQ(app().tickCount(), tickBefore);
    }

    ApplicationDriver& m_game;       ///< The game played
    std::mt19937 m_random{20240611}; ///< The player's own choices, apart from the game's random source
    long m_nextAction = 120;         ///< Step of the next action
    int m_nextDistance = 1;          ///< Distance of the next backward jump
    int m_nextType = TurretSite;     ///< Building type of the next placements
    std::uniform_int_distribution<int> m_besideTheMap{0, 7}; ///< 0: the next click goes beside the map
};

/// Largest values seen during the run.
struct Peaks
{
    std::size_t emitters = 0;
    std::size_t sounds = 0;
    std::size_t particles = 0;
    unsigned gold = 0;
};

/// Peak resident memory of the process so far, in kibibytes.
long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// The busy map's text.
std::string busyMap()
{
    std::ifstream file(GameDirectory::sourceDir() / "tests/support/busy-map.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
/// The first bound that the game's gold, emitters, queued sounds or particles break, or nothing.
std::string boundsProblem(Application& app)
{
    if (app.world().gold > MaxGold)
        return "gold " + std::to_string(app.world().gold);
    if (app.renderer().particles.emitterCount() > MaxEmitters)
        return std::to_string(app.renderer().particles.emitterCount()) + " emitters";
    if (app.sounds().playingSounds().size() > MaxQueuedSounds)
        return std::to_string(app.sounds().playingSounds().size()) + " queued sounds";
    if (app.renderer().particles.particleCount() > MaxParticles)
        return std::to_string(app.renderer().particles.particleCount()) + " particles";
    return {};
}

/// Raises the peaks to what the game holds now.
void notePeaks(Peaks& peaks, Application& app)
{
    peaks.emitters = std::max(peaks.emitters, app.renderer().particles.emitterCount());
    peaks.sounds = std::max(peaks.sounds, app.sounds().playingSounds().size());
    peaks.particles = std::max(peaks.particles, app.renderer().particles.particleCount());
    peaks.gold = std::max(peaks.gold, app.world().gold);
}

/// The player did what the soak is for: every kind of placement and jump, paid and refused.
void expectEveryKindOfPlay(const PlayerLog& log, long minutes)
{
    for (std::size_t type = 0; type < 3; ++type)
    {
        EXPECT_GT(log.placed[type], 0) << "type " << type + TurretSite;
        EXPECT_GT(log.unaffordable[type], 0) << "type " << type + TurretSite;
    }
    EXPECT_GT(log.refusedTiles, 0);
    EXPECT_GT(log.jumpsBackRefused, 0);
    EXPECT_GT(log.jumpsForward, 0);
    EXPECT_GT(log.presentClicks, 0);
    // Every distance needs enough history and gold: the full hour reaches all of them.
    const int deepest = minutes >= 60 ? Timeline::MaxPast : 3;
    for (int distance = 1; distance <= deepest; ++distance)
        EXPECT_GT(log.jumpsBack[static_cast<std::size_t>(distance)], 0) << "distance " << distance;
}

/// What a soak run saw, for its summary.
struct SoakRun
{
    long minutes = 0;               ///< Minutes of game time played
    long trailedSteps = 0;          ///< Steps after which a projectile flew with its trail
    std::size_t trailParticles = 0; ///< Particles those trails released
    Peaks peaks;                    ///< Highest counts seen
    long startKiB = 0;              ///< Memory with the game loaded
    long grownKiB = 0;              ///< Memory grown while playing
};

/// Prints what the run played and saw.
void printSummary(const SoakRun& run, const PlayerLog& log, Application& app)
{
    int deepestDone = 0;
    for (int distance = 1; distance <= Timeline::MaxPast; ++distance)
        deepestDone = log.jumpsBack[static_cast<std::size_t>(distance)] > 0 ? distance : deepestDone;
    const WorldState& state = app.world().state;
    const Peaks& peaks = run.peaks;
    std::cout << "soak: " << run.minutes << " min (" << run.minutes * StepsPerMinute << " steps), present entry "
              << app.timeline().current() << "\nsoak: " << run.trailedSteps << " steps with trails, "
              << run.trailParticles << " trail particles, " << app.sounds().startedCount()
              << " sounds; peaks: " << peaks.emitters << " emitters, " << peaks.sounds << " queued sounds, "
              << peaks.particles << " particles, " << peaks.gold << " gold\nsoak: placed " << log.placed[0] << "/"
              << log.placed[1] << "/" << log.placed[2] << ", jumps back " << deepestDone << " deep at most, "
              << log.jumpsBackRefused << " refused, " << log.jumpsForward << " forward\nsoak: at the end "
              << state.zombies.size() << " zombies, " << state.humans.size() << " humans, " << state.corpses.size()
              << " corpses, " << state.turrets.size() << " turrets\nsoak: memory " << run.startKiB
              << " KiB with the game loaded, grown by " << run.grownKiB << " KiB while playing" << std::endl;
}

} // namespace

TEST(Soak, MinutesOfBusyPlayKeepTheTimelineTrailsSoundsAndGoldInBounds)
{
    SoakRun run;
    run.minutes = soakMinutes();
    const std::string map = busyMap();
    ASSERT_FALSE(map.empty()) << "tests/support/busy-map.txt not found";
    ApplicationDriver game;
    game.start(map, 7);
    // Sounds as short as the game is fast, so that the sound device keeps up with the steps.
    game.directory->shortenSounds();
    Application& app = *game.app;
    RandomPlayer player(game);
    SoundQueueCheck soundQueue;

    game.clickOnly({500.f, 500.f}); // leaves the title screen
    ASSERT_EQ(app.gameState(), Playing);
    // What the window, the drivers and the loaded assets take; the game's own growth comes on top.
    run.startKiB = peakResidentKiB();
    for (long step = 0; step < run.minutes * StepsPerMinute; ++step)
    {
        player.update(step);
        if (::testing::Test::HasFailure())
            FAIL() << "at step " << step;

        ASSERT_TRUE(waitForSoundDevice(app.sounds())) << "the oldest sound never ended, at step " << step;
        const int presentBefore = app.timeline().current();
        const unsigned goldBefore = app.world().gold;
        app.step();
        player.checkStep(presentBefore, goldBefore);

        // The sealed room of humans keeps every state from being all zombies.
        ASSERT_EQ(app.gameState(), Playing) << "the game ended at step " << step;
        const std::string timeline = timelineProblem(app.timeline());
        ASSERT_TRUE(timeline.empty()) << timeline << " at step " << step;
        const std::string trails = trailProblem(app.renderer().particles, app.world(), TimeStep, run.trailParticles);
        ASSERT_TRUE(trails.empty()) << trails << " at step " << step;
        const std::string sounds = soundQueue.after(app.sounds(), true);
        ASSERT_TRUE(sounds.empty()) << sounds << " at step " << step;
        const std::string bounds = boundsProblem(app);
        ASSERT_TRUE(bounds.empty()) << bounds << " at step " << step;

        const auto& projectiles = app.world().state.projectiles;
        run.trailedSteps += std::any_of(projectiles.begin(), projectiles.end(),
                                        [](const Projectile& projectile) { return projectile.trail.isConnected(); });
        notePeaks(run.peaks, app);
    }

    expectEveryKindOfPlay(player.log, run.minutes);
    EXPECT_GT(run.trailedSteps, 0);
    EXPECT_GT(run.trailParticles, static_cast<std::size_t>(run.trailedSteps) / 2); // 50 a second from each
    EXPECT_GT(app.sounds().startedCount(), 0u);

    run.grownKiB = peakResidentKiB() - run.startKiB;
    if (!builtWithAddressSanitizer()) // its shadow memory is not the game's
    {
        EXPECT_LT(run.grownKiB, MaxGrowthKiB);
    }
    printSummary(run, player.log, app);
}
