// An hour of play without a window: a busy map, a seeded random player who builds and jumps
// every few seconds, and after every step the checks that would catch a leak or a broken rule.
// The map (tests/soak/busy-map.txt, made by busy-map.py beside it) holds a battle of 300 zombies
// and 100 humans, six caged zombies that guard turrets fire at for the whole hour, and a sealed
// room of humans that keeps the game from ending.
//
// The test command runs a few minutes of game time; QUARANTIDE_SOAK_MINUTES=60 (scripts/soak.sh)
// runs the full hour.

#include "soak/HeadlessGame.hpp"
#include "soak/PlayChecks.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sys/resource.h>

namespace
{
/// Steps in one minute of game time.
constexpr long StepsPerMinute = 3600;

/// Bounds that a leak would break within minutes: the busy map keeps about 25 emitters, 70
/// queued sounds and 2 000 particles at its peaks.
constexpr std::size_t MaxEmitters = 1000;
constexpr std::size_t MaxQueuedSounds = 1000;
constexpr std::size_t MaxParticles = 50000;
constexpr unsigned MaxGold = 10000000;

/// Peak memory allowed for the whole process, in kibibytes.
constexpr long MaxResidentKiB = 64 * 1024;

std::filesystem::path sourceDir()
{
    const char* dir = std::getenv("QUARANTIDE_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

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
/// when it is short); jumps forward to any later entry; clicks the present. Every action's outcome
/// is checked against the game's rules.
class RandomPlayer
{
public:
    explicit RandomPlayer(HeadlessGame& game) : m_game(game) {}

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

    PlayerLog log; ///< What was done so far

private:
    /// Clicks a random point with the type chosen; returns false once the gold is short.
    bool place(int type)
    {
        World& world = m_game.world;
        // Now and then beside the map, which must change nothing.
        const float length = static_cast<float>(world.state.tileMap.side * TileSize);
        std::uniform_real_distribution<float> coordinate(-30.f, length + 30.f);
        const sf::Vector2f point(coordinate(m_random), coordinate(m_random));

        const unsigned cost = HeadlessGame::buildCost(type);
        const unsigned goldBefore = world.gold;
        const int spentBefore = world.state.goldSpent;
        const bool onMap = point.x >= 0.f && point.y >= 0.f && point.x < length && point.y < length;
        const unsigned column = onMap ? static_cast<unsigned>(point.x / TileSize) : 0;
        const unsigned row = onMap ? static_cast<unsigned>(point.y / TileSize) : 0;
        const bool free = onMap && world.state.tileMap.at(column, row) == Floor;

        m_game.clickBuildButton(type);
        m_game.clickMap(point);

        const std::size_t slot = static_cast<std::size_t>(type - TurretSite);
        if (free && goldBefore >= cost)
        {
            ++log.placed[slot];
            EXPECT_EQ(world.gold, goldBefore - cost);
            EXPECT_EQ(world.state.goldSpent, spentBefore + static_cast<int>(cost));
            EXPECT_EQ(world.state.tileMap.at(column, row), static_cast<unsigned>(type));
        }
        else
        {
            if (free)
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
        const Timeline& timeline = m_game.timeline;
        if (timeline.snapshots().empty())
            return;
        const int distance = m_nextDistance;
        const int index = timeline.current() - distance;
        if (index < timeline.snapshots().front().index)
            return; // not that far back yet: try again later

        World& world = m_game.world;
        const JumpQuote quote = m_game.quoteJump(index);
        ASSERT_TRUE(quote.possible);
        EXPECT_EQ(quote.cost, 22u * static_cast<unsigned>(distance));
        const unsigned goldBefore = world.gold;
        const int currentBefore = timeline.current();

        m_game.clickTimelineEntry(index);

        if (goldBefore < quote.cost)
        {
            ++log.jumpsBackRefused;
            EXPECT_EQ(timeline.current(), currentBefore);
            EXPECT_EQ(world.gold, goldBefore);
            return;
        }
        ++log.jumpsBack[static_cast<std::size_t>(distance)];
        EXPECT_GE(quote.refund, 0);
        EXPECT_EQ(world.gold, goldBefore - quote.cost + static_cast<unsigned>(quote.refund));
        EXPECT_EQ(timeline.current(), index);
        EXPECT_EQ(world.state.index, index);
        EXPECT_EQ(m_game.tickCount, HeadlessGame::TicksPerEntry * static_cast<unsigned>(index) + 1);
        m_nextDistance = distance % Timeline::MaxPast + 1;
    }

    void jumpForward()
    {
        const Timeline& timeline = m_game.timeline;
        if (timeline.snapshots().empty() || timeline.snapshots().back().index == timeline.current())
            return;
        const int index =
            std::uniform_int_distribution<int>(timeline.current() + 1, timeline.snapshots().back().index)(m_random);
        const unsigned goldBefore = m_game.world.gold;

        m_game.clickTimelineEntry(index);

        ++log.jumpsForward;
        EXPECT_EQ(timeline.current(), index);
        EXPECT_EQ(m_game.world.state.index, index);
        EXPECT_GE(m_game.world.gold, goldBefore);
        EXPECT_EQ(m_game.tickCount, HeadlessGame::TicksPerEntry * static_cast<unsigned>(index) + 1);
    }

    void clickPresent()
    {
        const Timeline& timeline = m_game.timeline;
        if (timeline.snapshots().empty())
            return;
        const unsigned goldBefore = m_game.world.gold;
        const unsigned tickBefore = m_game.tickCount;
        EXPECT_FALSE(m_game.quoteJump(timeline.current()).possible);

        m_game.clickTimelineEntry(timeline.current());

        ++log.presentClicks;
        EXPECT_EQ(m_game.world.gold, goldBefore);
        EXPECT_EQ(m_game.tickCount, tickBefore);
    }

    HeadlessGame& m_game;            ///< The game played
    std::mt19937 m_random{20240611}; ///< The player's own choices, apart from the game's random source
    long m_nextAction = 120;         ///< Step of the next action
    int m_nextDistance = 1;          ///< Distance of the next backward jump
    int m_nextType = TurretSite;     ///< Building type of the next placements
};

/// Largest values seen during the run.
struct Peaks
{
    std::size_t emitters = 0;
    std::size_t sounds = 0;
    std::size_t particles = 0;
    unsigned gold = 0;
};
} // namespace

TEST(Soak, MinutesOfBusyPlayKeepTheTimelineTrailsSoundsAndGoldInBounds)
{
    const long minutes = soakMinutes();
    const long steps = minutes * StepsPerMinute;

    seedRandom(7);
    HeadlessGame game((sourceDir() / "tests/soak/busy-map.txt").string());
    ASSERT_TRUE(game.presentation.loadSoundLengths((sourceDir() / "assets/sounds").string()));
    RandomPlayer player(game);
    Peaks peaks;

    game.start();
    for (long step = 0; step < steps; ++step)
    {
        player.update(step);
        if (::testing::Test::HasFailure())
            FAIL() << "at step " << step;

        game.presentation.playFor(TimeStep); // sounds play on in real time between two steps
        game.step();

        // The sealed room of humans keeps every state from being all zombies.
        ASSERT_EQ(game.gameState, Playing) << "the game ended at step " << step;
        const std::string timeline = timelineProblem(game.timeline);
        ASSERT_TRUE(timeline.empty()) << timeline << " at step " << step;
        const std::string trails = trailProblem(game.presentation, game.world);
        ASSERT_TRUE(trails.empty()) << trails << " at step " << step;
        ASSERT_LE(game.world.gold, MaxGold) << "at step " << step;
        ASSERT_LE(game.presentation.emitters.size(), MaxEmitters) << "at step " << step;
        ASSERT_LE(game.presentation.sounds.size(), MaxQueuedSounds) << "at step " << step;
        ASSERT_LE(game.presentation.particleAges.size(), MaxParticles) << "at step " << step;

        peaks.emitters = std::max(peaks.emitters, game.presentation.emitters.size());
        peaks.sounds = std::max(peaks.sounds, game.presentation.sounds.size());
        peaks.particles = std::max(peaks.particles, game.presentation.particleAges.size());
        peaks.gold = std::max(peaks.gold, game.world.gold);
    }

    // The player did what the soak is for: every kind of placement and jump, paid and refused.
    const PlayerLog& log = player.log;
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
    EXPECT_GT(game.presentation.trailsAttached, 0u);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (!builtWithAddressSanitizer()) // its shadow memory is not the game's
    {
        EXPECT_LT(usage.ru_maxrss, MaxResidentKiB);
    }

    int deepestDone = 0;
    for (int distance = 1; distance <= Timeline::MaxPast; ++distance)
        deepestDone = log.jumpsBack[static_cast<std::size_t>(distance)] > 0 ? distance : deepestDone;
    const WorldState& state = game.world.state;
    std::cout << "soak: " << minutes << " min (" << steps << " steps), present entry " << game.timeline.current()
              << "\nsoak: " << game.presentation.trailsAttached << " trails, " << game.presentation.effectsEmitted
              << " bursts, " << game.presentation.soundsStarted << " sounds; peaks: " << peaks.emitters << " emitters, "
              << peaks.sounds << " queued sounds, " << peaks.particles << " particles, " << peaks.gold
              << " gold\nsoak: placed " << log.placed[0] << "/" << log.placed[1] << "/" << log.placed[2]
              << ", jumps back " << deepestDone << " deep at most, " << log.jumpsBackRefused << " refused, "
              << log.jumpsForward << " forward\nsoak: at the end " << state.zombies.size() << " zombies, "
              << state.humans.size() << " humans, " << state.corpses.size() << " corpses, " << state.turrets.size()
              << " turrets\nsoak: peak memory " << usage.ru_maxrss << " KiB" << std::endl;
}
