// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the game's hot paths on one busy scenario (see bench/README.md):
//
//   BM_Step                one full played step: the seven World steps, the particles and the
//                          recording step (timeline summaries and the Hud's timeline bar);
//   BM_ForwardJumpDeepest  the click on the last timeline entry from the oldest kept one:
//                          48 entries, 8 640 steps re-simulated inside the click;
//   BM_ForwardJumpDeepestSustained
//                          the same with another seed, with which the fight goes on for most
//                          of the fast-forward;
//   BM_ForwardJumpBlindTurrets
//                          the same click on a map where turrets ring a walled-up nest of
//                          zombies they cannot see (tests/support/BlindTurretsMap.hpp);
//   BM_FastForwardDeepest  the deepest jump's fast-forward through the game session alone,
//                          without a window: the rules' own cost;
//   BM_FastForwardBlindTurrets
//                          the same on the blind-turrets map;
//   BM_Push                one snapshot of the busy world pushed onto a full timeline;
//   BM_Frame               one frame drawn into the 1024 x 768 window, with the draw calls
//                          it makes counted;
//   BM_FrameNoAntialiasing the same in a window without antialiasing;
//   BM_FrameFloor          the least a frame can cost: clear, the tile map and display;
//   BM_FrameFloorNoAntialiasing
//                          the same in a window without antialiasing (--antialiasing 0);
//   BM_StepPacked          one played step on the largest map packed full of mines, zombies and
//                          humans (tests/support/PackedMap.hpp), in its first three seconds;
//   BM_StepPackedTurrets   the same with turrets in place of the mines;
//   BM_StepPackedBarricades
//                          the same with barricades in place of the mines;
//   BM_FramePacked         one frame of the packed map with mines, drawn into the window;
//   BM_FramePackedNoAntialiasing
//                          the same in a window without antialiasing;
//   BM_FitLongName         a map name of 200 000 characters cut to the end screen's width.
//
// Run from the repository root (the map is tests/support/busy-map.txt, the soak test's, the
// assets are copied from assets/), under a display: xvfb-run -a -s "-screen 0 1280x1024x24 -noreset".

#include "app/Application.hpp"
#include "render/TextFit.hpp"
#include "replay/ReplayWriter.hpp"
#include "replay/SavedGames.hpp"
#include "session/GameSession.hpp"
#include "sim/Random.hpp"
#include "timeline/Timeline.hpp"
#include "timeline/TimelineRules.hpp"

#include "support/ApplicationDriver.hpp"
#include "support/BlindTurretsMap.hpp"
#include "support/DisplayContext.hpp"
#include "support/MapFile.hpp"
#include "support/PackedMap.hpp"
#include "support/TemporaryFolder.hpp"

#include <SFML/System/Err.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <vector>

namespace
{
/// Random seed of the busy scenario: creature and turret headings, burst directions. With it the
/// fight is over some 24 entries into the deepest jump.
constexpr std::uint32_t BusySeed = 2;

/// Another seed for the same map, with which the fight goes on for most of the deepest jump:
/// the harder case for it.
constexpr std::uint32_t SustainedSeed = 1;

/// The present when the timeline first holds its full 49 entries (1 to 49).
constexpr int FirstFullPresent = 33;

/// The oldest kept entry then, where the busy scenario stands: 3 s into the fight.
constexpr int OldestEntry = 1;

/// The last entry then, 48 entries ahead of the oldest.
constexpr int LastEntry = 49;

/// Draw calls made through OpenGL since the counter was last cleared.
unsigned long drawCalls = 0;

/// Set when a benchmark could not run: the executable then fails, so the test command notices.
bool anySkipped = false;

/// Skips the benchmark with the message and remembers that one was skipped.
void skip(benchmark::State& state, const char* message)
{
    anySkipped = true;
    state.SkipWithError(message);
}
} // namespace

// Every sprite, text, shape and vertex array that SFML draws ends in one glDrawArrays call, and
// the frame batch's quads (the particles) in one glDrawRangeElements call. The graphics library
// and the game take these symbols from the executable first, so the benchmark counts the calls
// here and hands each on to the real OpenGL function.
extern "C" void glDrawArrays(unsigned int mode, int first, int count)
{
    using DrawArrays = void (*)(unsigned int, int, int);
    static const auto real = reinterpret_cast<DrawArrays>(dlsym(RTLD_NEXT, "glDrawArrays"));
    ++drawCalls;
    real(mode, first, count);
}

extern "C" void glDrawRangeElements(unsigned int mode, unsigned int start, unsigned int end, int count,
                                    unsigned int type, const void* indices)
{
    using DrawRangeElements = void (*)(unsigned int, unsigned int, unsigned int, int, unsigned int, const void*);
    static const auto real = reinterpret_cast<DrawRangeElements>(dlsym(RTLD_NEXT, "glDrawRangeElements"));
    ++drawCalls;
    real(mode, start, end, count, type, indices);
}

namespace
{
/// The display and an OpenGL context, opened once the X server accepts them and held for the
/// whole run (so that no game built here connects to the X server afresh); the game's window
/// needs them.
const DisplayContext& display()
{
    static const DisplayContext held;
    return held;
}

/// Skips the benchmark with the reason when the display cannot be opened; returns whether it can run.
bool needDisplay(benchmark::State& state)
{
    if (display().ready())
        return true;
    skip(state, display().problem().c_str());
    return false;
}

/// CPU time of the whole process so far, every thread's (the software renderer draws on its own
/// threads), user and system, in microseconds.
double processCpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) { return t.tv_sec * 1e6 + static_cast<double>(t.tv_usec); };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

/// Sets the counter process_cpu_us: the process's CPU time per iteration since `start`.
void reportProcessCpu(benchmark::State& state, double start)
{
    state.counters["process_cpu_us"] = (processCpuMicroseconds() - start) /
                                       static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

/// The text of tests/support/busy-map.txt, read from the repository root.
std::string readBusyMap()
{
    std::ifstream file(GameDirectory::sourceDir() / "tests" / "support" / "busy-map.txt");
    if (!file)
        throw std::runtime_error("tests/support/busy-map.txt not found: run the benchmark from the repository root");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The text of the busy map, tests/support/busy-map.txt, read on the first call (the game's
/// directory of the run is the working directory after that).
const std::string& busyMap()
{
    static const std::string text = readBusyMap();
    return text;
}

/// The game's working directory for the whole run: the repository's assets and the busy map.
GameDirectory& gameDirectory()
{
    static GameDirectory directory(busyMap());
    return directory;
}

/// The game's figures as benchmark counters.
void describeGame(benchmark::State& state, Application& app)
{
    const WorldState& world = app.world().state;
    state.counters["zombies"] = static_cast<double>(world.zombies.size());
    state.counters["humans"] = static_cast<double>(world.humans.size());
    state.counters["turrets"] = static_cast<double>(world.turrets.size());
    state.counters["mines"] = static_cast<double>(world.mines.size());
    state.counters["projectiles"] = static_cast<double>(world.projectiles.size());
    state.counters["particles"] = static_cast<double>(app.renderer().particles.particleCount());
}

/// The busy scenario, played through the real Application: the map's fight from the title click
/// until the timeline first holds 49 entries (present 33), then a click on the oldest entry, so
/// that the world stands 3 s into the fight and the last entry lies 48 entries ahead.
class BusyGame
{
public:
    /// The busy map, or the map of that file, in a window opened with the options.
    /// The future is worked out ahead only when `ahead` says so: the figures of the other
    /// benchmarks are those of the main thread alone.
    explicit BusyGame(std::uint32_t seed = BusySeed, const std::string& mapPath = "", const StartOptions& options = {},
                      bool ahead = false)
        : app(driver.app)
    {
        gameDirectory();
        seedRandom(seed);
        StartOptions chosen = options;
        chosen.noSpeculation = !ahead;
        app = mapPath.empty() ? std::make_unique<Application>(chosen) : std::make_unique<Application>(mapPath, chosen);
        click({500.f, 500.f}); // leaves the title screen
        // The warm-up runs much faster than real time: its sound effects would pile up for the
        // sound device to play for minutes after. Silence changes nothing else in the world.
        app->world().silent = true;
        app->step();
        while (app->timeline().current() < FirstFullPresent)
            step();
        app->world().silent = false;
        // The gold earned by then (50 + 33 * 20) pays for the jump back of 32 entries (704).
        click(entryCentre(OldestEntry));
        if (app->timeline().current() != OldestEntry || app->hud().entries.size() != 49)
            throw std::runtime_error("the busy scenario did not reach a full timeline");
    }

    /// One fixed step without input, as the main loop runs it.
    void step() { driver.steps(1); }

    /// Handles a left click at a window point (without the step that follows it).
    void click(sf::Vector2f point) { driver.clickOnly(point); }

    /// Centre of the timeline entry with that index, as the bar lays it out now.
    sf::Vector2f entryCentre(int index) const { return driver.entryCentre(index); }

    /// The scene's figures as benchmark counters.
    void describe(benchmark::State& state) const { describeGame(state, *app); }

    ApplicationDriver driver;          ///< Drives the game; its directory is the run's, not its own
    std::unique_ptr<Application>& app; ///< The game
};

void BM_Step(benchmark::State& state)
{
    if (!needDisplay(state))
        return;
    BusyGame game;
    game.describe(state);
    const sf::Vector2f oldest = game.entryCentre(OldestEntry);
    for (auto _ : state)
    {
        const int present = game.app->timeline().current();
        game.app->step();
        // Every entry, go back to the busy moment, so that the fight never dies down.
        if (game.app->timeline().current() != present)
        {
            state.PauseTiming();
            game.app->world().gold += 1000;
            game.click(oldest);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Step)->Unit(benchmark::kMicrosecond);

/// CPU time of the calling thread so far, in milliseconds.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The click on the last entry from the oldest, on the scenario played with the seed (on the
/// busy map, or the map of that file). With `ahead`, the future is worked out ahead and the click
/// comes once that work has reached the last entry.
void forwardJumpDeepest(benchmark::State& state, std::uint32_t seed, const std::string& mapPath = "",
                        bool ahead = false)
{
    if (!needDisplay(state))
        return;
    double catchUp = 0.;
    double mainCpu = 0.;
    double workedOut = 0.;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = std::make_unique<BusyGame>(seed, mapPath, StartOptions{}, ahead);
        const sf::Vector2f last = game->entryCentre(LastEntry);
        game->describe(state);
        if (ahead && !game->app->session().speculation()->waitUntilReached(LastEntry))
        {
            skip(state, "the work ahead did not reach the last entry");
            break;
        }
        const double cpuStart = threadCpuMilliseconds();
        state.ResumeTiming();

        game->click(last);

        state.PauseTiming();
        mainCpu += threadCpuMilliseconds() - cpuStart;
        workedOut += game->app->session().workedOutSteps();
        if (game->app->timeline().current() != LastEntry)
        {
            skip(state, "the jump did not reach the last entry");
            break;
        }
        // The particles still alive are moved and faded through the steps played again when they
        // are next looked at: the first frame after the jump pays for that.
        const auto before = std::chrono::steady_clock::now();
        const std::size_t particles = game->app->renderer().particles.particles().size();
        catchUp += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        state.counters["particles_after"] = static_cast<double>(particles);
        game.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["catch_up_ms"] = catchUp / iterations;
    state.counters["main_cpu_ms"] = mainCpu / iterations;
    state.counters["worked_out_steps"] = workedOut / iterations;
}

void BM_ForwardJumpDeepest(benchmark::State& state)
{
    forwardJumpDeepest(state, BusySeed);
}
BENCHMARK(BM_ForwardJumpDeepest)->Unit(benchmark::kMillisecond);

void BM_ForwardJumpDeepestSustained(benchmark::State& state)
{
    forwardJumpDeepest(state, SustainedSeed);
}
BENCHMARK(BM_ForwardJumpDeepestSustained)->Unit(benchmark::kMillisecond);

void BM_ForwardJumpBlindTurrets(benchmark::State& state)
{
    static const MapFile map(blindTurretsMap());
    forwardJumpDeepest(state, BusySeed, map.path);
}
BENCHMARK(BM_ForwardJumpBlindTurrets)->Unit(benchmark::kMillisecond);

void BM_ForwardJumpDeepestAhead(benchmark::State& state)
{
    forwardJumpDeepest(state, BusySeed, "", true);
}
BENCHMARK(BM_ForwardJumpDeepestAhead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ForwardJumpDeepestSustainedAhead(benchmark::State& state)
{
    forwardJumpDeepest(state, SustainedSeed, "", true);
}
BENCHMARK(BM_ForwardJumpDeepestSustainedAhead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ForwardJumpBlindTurretsAhead(benchmark::State& state)
{
    static const MapFile map(blindTurretsMap());
    forwardJumpDeepest(state, BusySeed, map.path, true);
}
BENCHMARK(BM_ForwardJumpBlindTurretsAhead)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Stands in for the Renderer and the sound player of a game without a window: it draws, plays
/// and emits nothing, so that a fast-forward through it costs what the rules cost.
class NoOutput : public WorldRenderer, public SoundEffects
{
public:
    sf::Vector2u targetSize() const override { return {1024, 768}; }
    void drawTileMap(const TileMap&) override {}
    void drawEntity(const Entity&, const char*) override {}
    void drawGold(unsigned, sf::Vector2f) override {}
    void drawJumpCost(unsigned, sf::Vector2f) override {}
    void drawParticles() override {}
    void attachTrail(Entity&) override {}
    void emitEffect(EffectType, float, float) override {}
    void play(const std::string&) override {}
    void removeStopped() override {}
};

/// The busy scenario played through the GameSession alone, without a window: the same steps as
/// BusyGame's from the start of play until the timeline first holds 49 entries, then the jump to
/// the oldest entry.
class BusySession
{
public:
    /// The busy map, or the map of that text, played with the seed.
    explicit BusySession(std::uint32_t seed, const std::string& mapText)
        : file(mapText), session((seedRandom(seed), output), output, file.path)
    {
        session.world().silent = true;
        while (session.timeline().current() < FirstFullPresent)
            session.step();
        session.world().silent = false;
        if (!session.jump(OldestEntry) || session.timeline().summaries().size() != 49)
            throw std::runtime_error("the busy scenario did not reach a full timeline");
    }

    NoOutput output;     ///< Nothing drawn or heard
    MapFile file;        ///< The map on disk
    GameSession session; ///< The game
};

/// The jump to the last entry from the oldest through the GameSession alone, on the scenario
/// played with the seed on the map of that text: the fast-forward's rules without the
/// window's feedback or the particles. Under callgrind, its instruction count per zombie and
/// step is the rules' own.
void fastForwardDeepest(benchmark::State& state, std::uint32_t seed, const std::string& mapText)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = std::make_unique<BusySession>(seed, mapText);
        state.counters["zombies"] = static_cast<double>(game->session.world().state.zombies.size());
        state.ResumeTiming();

        game->session.jump(LastEntry);

        state.PauseTiming();
        if (game->session.timeline().current() != LastEntry)
        {
            skip(state, "the jump did not reach the last entry");
            break;
        }
        game.reset();
        state.ResumeTiming();
    }
}

void BM_FastForwardDeepest(benchmark::State& state)
{
    fastForwardDeepest(state, BusySeed, busyMap());
}
BENCHMARK(BM_FastForwardDeepest)->Unit(benchmark::kMillisecond);

void BM_FastForwardBlindTurrets(benchmark::State& state)
{
    fastForwardDeepest(state, BusySeed, blindTurretsMap());
}
BENCHMARK(BM_FastForwardBlindTurrets)->Unit(benchmark::kMillisecond);

/// The work ahead from the oldest entry of the busy scenario to its last, 48 entries, on the
/// thread of its own, without a window: its CPU per entry, the share of a core that keeping up
/// with play takes at 1x (an entry every 3 s) and 4x (every 0.75 s), and the memory it keeps.
void speculationPerEntry(benchmark::State& state, const std::string& mapText)
{
    double cpu = 0.;
    double kept = 0.;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = std::make_unique<BusySession>(BusySeed, mapText);
        const double cpuStart = processCpuMicroseconds();
        state.ResumeTiming();

        game->session.setSpeculation(true);
        const bool reached = game->session.speculation()->waitUntilReached(LastEntry);

        state.PauseTiming();
        cpu += processCpuMicroseconds() - cpuStart;
        kept = static_cast<double>(game->session.speculation()->keptBytes());
        if (!reached)
        {
            skip(state, "the work ahead did not reach the last entry");
            break;
        }
        game.reset();
        state.ResumeTiming();
    }
    const double entries = static_cast<double>(LastEntry - OldestEntry);
    const double perEntry =
        cpu / 1e3 / entries / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_ms_per_entry"] = perEntry;
    state.counters["core_share_1x"] = perEntry / 3000.;
    state.counters["core_share_4x"] = perEntry / 750.;
    state.counters["kept_MB"] = kept / 1e6;
}

void BM_SpeculationPerEntry(benchmark::State& state)
{
    speculationPerEntry(state, busyMap());
}
BENCHMARK(BM_SpeculationPerEntry)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SpeculationPerEntryBlindTurrets(benchmark::State& state)
{
    speculationPerEntry(state, blindTurretsMap());
}
BENCHMARK(BM_SpeculationPerEntryBlindTurrets)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The tree of futures after 100 jumps back on the busy map: four entries of play with a
/// barricade on the first free tile, then a jump back three entries; every tenth time the best
/// future left is entered at its last entry instead. The time is the whole game's; the memory the
/// tree takes, in bytes, all its branches, their figures, bites and buildings.
void BM_FutureTreeHundredJumps(benchmark::State& state)
{
    double bytes = 0.;
    double branches = 0.;
    for (auto _ : state)
    {
        NoOutput output;
        MapFile file(busyMap());
        GameSession session((seedRandom(BusySeed), output), output, file.path);
        session.world().silent = true;
        session.world().gold = 1'000'000;
        const TileMap& map = session.world().state.tileMap;
        for (int jump = 1; jump <= 100; ++jump)
        {
            const int present = session.timeline().current();
            while (session.timeline().current() < present + 4)
                session.step();
            for (unsigned tile = 0; tile < map.side * map.side; ++tile)
            {
                const TileCoords at{tile % map.side, tile / map.side};
                if (session.checkPlacement(at, BarricadeSite) == PlacementCheck::Allowed)
                {
                    session.apply(Command::build(at, BarricadeSite));
                    break;
                }
            }
            for (int i = 0; i < 60; ++i)
                session.step();
            const std::optional<int> best = session.futures().bestBranch();
            const FutureBranch* branch = best ? session.futures().branch(*best) : nullptr;
            if (jump % 10 == 0 && branch &&
                session.apply(Command::enterBranch(branch->id, branch->points.back().entry)))
                continue;
            session.apply(Command::jump(session.timeline().current() - 3));
        }
        bytes = static_cast<double>(session.futures().bytes());
        branches = static_cast<double>(session.futures().branches().size());
        if (session.futures().jumpsBack() != 100)
        {
            skip(state, "the game did not take its 100 jumps back");
            break;
        }
    }
    state.counters["tree_bytes"] = bytes;
    state.counters["branches"] = branches;
    state.counters["bytes_per_jump"] = bytes / 100.;
}
BENCHMARK(BM_FutureTreeHundredJumps)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A scripted game on a map, as the timeline's recorded games play it (building every 45 steps,
/// jumps back and forward jumps over what was left behind), with the future worked out ahead and
/// every click on the timeline coming as a player's would, `delay` after the last action, while
/// play goes on at `speed` steps a fixed step. Counts the forward jumps answered wholly from the
/// work ahead, partly, and not at all.
class DelayedClicks
{
public:
    DelayedClicks(const std::string& mapPath, std::uint32_t seed, std::chrono::milliseconds delay, unsigned speed)
        : session((seedRandom(seed), output), output, mapPath), m_delay(delay), m_speed(speed),
          m_chooser(seed * 2654435761u + 1u)
    {
        session.world().gold = 2000;
        session.world().silent = true;
        session.setSpeculation(true);
    }

    void playScript()
    {
        play(10);
        jump(4);
        play(3);
        jump(lastRecorded());
        jump(session.timeline().current() - 8);
        jump(lastRecorded());
        play(6);
    }

    NoOutput output;
    GameSession session;
    int full = 0;
    int partly = 0;
    int none = 0;

private:
    void play(int entries)
    {
        for (int i = 0; i < entries * static_cast<int>(StepsPerEntry); ++i)
        {
            if ((session.tickCount() + 1) % 45 == 0)
                buildSomewhere();
            session.step();
        }
    }

    /// The click, `delay` after the last action: the game plays on meanwhile, as fast as the
    /// speed asks.
    void jump(int index)
    {
        const auto clicked = std::chrono::steady_clock::now() + m_delay;
        const unsigned steps = static_cast<unsigned>(m_delay.count()) * 60u * m_speed / 1000u;
        for (unsigned i = 0; i < steps && session.timeline().current() < index - 1; ++i)
            session.step();
        std::this_thread::sleep_until(clicked);
        const bool forward = index > session.timeline().current();
        const unsigned start = session.tickCount();
        if (!session.jump(index) || !forward)
            return;
        const unsigned replayed = session.tickCount() - start;
        const unsigned worked = session.workedOutSteps();
        // The step after the entry's recording is always replayed.
        if (worked + 1 >= replayed)
            ++full;
        else if (worked > 0)
            ++partly;
        else
            ++none;
    }

    int lastRecorded() const
    {
        int last = 0;
        for (const WorldState& entry : session.timeline().snapshots())
        {
            if (entry.tileMap.side != 0)
                last = entry.index;
        }
        return last;
    }

    void buildSomewhere()
    {
        static const int types[] = {TurretSite, BarricadeSite, MineSite, BarricadeSite};
        const int type = types[m_builds++ % 4];
        const unsigned side = session.world().state.tileMap.side;
        const unsigned tiles = side * side;
        m_chooser = m_chooser * 1664525u + 1013904223u;
        const unsigned start = (m_chooser >> 8) % tiles;
        for (unsigned k = 0; k < tiles; ++k)
        {
            const unsigned tile = (start + k) % tiles;
            if (session.world().isFree(tile % side, tile / side))
            {
                session.place({tile % side, tile / side}, type);
                return;
            }
        }
    }

    std::chrono::milliseconds m_delay;
    unsigned m_speed;
    int m_builds = 0;
    std::uint32_t m_chooser;
};

/// The hit rate of the work ahead in play: the scripted games on the recorded games' maps and
/// every shipped map, each forward jump clicked 0.5 s after the last action, at 1x and at 4x.
void speculationHitRate(benchmark::State& state, unsigned speed)
{
    std::vector<std::string> maps;
    for (const auto& folder :
         {GameDirectory::sourceDir() / "tests" / "timeline" / "recorded-games", GameDirectory::sourceDir() / "maps"})
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (entry.path().extension() == ".txt" && entry.path().filename() != "hashes.txt")
                maps.push_back(entry.path().string());
        }
    }
    std::sort(maps.begin(), maps.end());
    int full = 0;
    int partly = 0;
    int none = 0;
    for (auto _ : state)
    {
        for (const std::string& map : maps)
        {
            DelayedClicks game(map, 11, std::chrono::milliseconds(500), speed);
            game.playScript();
            full += game.full;
            partly += game.partly;
            none += game.none;
        }
    }
    state.counters["maps"] = static_cast<double>(maps.size());
    state.counters["jumps_full"] = full;
    state.counters["jumps_partly"] = partly;
    state.counters["jumps_none"] = none;
}

void BM_SpeculationHitRate(benchmark::State& state)
{
    speculationHitRate(state, 1);
}
BENCHMARK(BM_SpeculationHitRate)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SpeculationHitRate4x(benchmark::State& state)
{
    speculationHitRate(state, 4);
}
BENCHMARK(BM_SpeculationHitRate4x)->Unit(benchmark::kSecond)->Iterations(1);

/// The write of a game in play as its map's saved game: the replay text made and written whole to
/// a temporary file renamed into place, quick as after every recording of an entry or put on the
/// disk first as on closing. On the busy map (40 tiles a side) or a map of the largest side (256),
/// with the given number of actions logged.
void keepSavedGame(benchmark::State& state, const std::string& mapText,
                   SavedGames::Write write = SavedGames::Write::Quick)
{
    Replay game;
    game.mapName = "Busy";
    std::istringstream map(mapText);
    if (!game.map.loadFromStream(map))
    {
        skip(state, "the map cannot be read");
        return;
    }
    for (std::int64_t i = 0; i < state.range(0); ++i)
        game.actions.push_back({static_cast<std::uint32_t>(i * 45), Command::build({1, 1}, BarricadeSite)});
    game.result = {false, 1, 1, static_cast<std::uint32_t>(state.range(0) * 45)};
    game.playedSteps = game.result.steps;
    const TemporaryFolder folder;
    const SavedGames games(folder.path());
    for (auto _ : state)
    {
        if (!games.keep(game, write))
        {
            skip(state, "the saved game cannot be written");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(ReplayWriter::text(game).size());
}

void BM_KeepSavedGame(benchmark::State& state)
{
    keepSavedGame(state, busyMap());
}
BENCHMARK(BM_KeepSavedGame)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1000)->Arg(100000);

void BM_KeepSavedGameLargestMap(benchmark::State& state)
{
    keepSavedGame(state, packedMap());
}
BENCHMARK(BM_KeepSavedGameLargestMap)->Unit(benchmark::kMicrosecond)->Arg(1000);

void BM_KeepSavedGameDurable(benchmark::State& state)
{
    keepSavedGame(state, busyMap(), SavedGames::Write::Durable);
}
BENCHMARK(BM_KeepSavedGameDurable)->Unit(benchmark::kMicrosecond)->Arg(1000);

void BM_Push(benchmark::State& state)
{
    if (!needDisplay(state))
        return;
    const WorldState busy = BusyGame().app->world().state;
    Timeline timeline([](TimePoint) {});
    for (int i = 0; i < 34; ++i)
        timeline.push(busy);
    if (timeline.summaries().size() != 49)
    {
        skip(state, "the timeline is not full");
        return;
    }
    for (auto _ : state)
        timeline.push(busy);
}
BENCHMARK(BM_Push)->Unit(benchmark::kMicrosecond);

/// One frame of the busy fight, in a window opened with the options' antialiasing level.
void frame(benchmark::State& state, const StartOptions& options)
{
    if (!needDisplay(state))
        return;
    BusyGame game(BusySeed, "", options);
    // A second and a half of the fight, so that its trails and bursts are on screen.
    for (int i = 0; i < 90; ++i)
        game.step();
    game.describe(state);
    unsigned long callsPerFrame = 0;
    const double cpuStart = processCpuMicroseconds();
    for (auto _ : state)
    {
        drawCalls = 0;
        game.app->drawFrame();
        callsPerFrame = drawCalls;
    }
    reportProcessCpu(state, cpuStart);
    state.counters["draw_calls"] = static_cast<double>(callsPerFrame);

    // Where the calls come from: the tile map, the whole world's pass and the Hud, each drawn as
    // a frame of its own (in the full frame, pieces of different passes share draw calls).
    Renderer& renderer = game.app->renderer();
    const auto callsOf = [&](const std::function<void()>& pass)
    {
        drawCalls = 0;
        renderer.beginFrame();
        pass();
        renderer.endFrame();
        return static_cast<double>(drawCalls);
    };
    state.counters["draw_calls_tiles"] = callsOf([&] { renderer.drawTileMap(game.app->world().state.tileMap); });
    state.counters["draw_calls_world"] = callsOf([&] { game.app->world().draw(); });
    state.counters["draw_calls_hud"] = callsOf([&] { game.app->hud().draw(Playing); });
}

void BM_Frame(benchmark::State& state)
{
    frame(state, StartOptions());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameNoAntialiasing(benchmark::State& state)
{
    frame(state, StartOptions{false, 0u});
}
BENCHMARK(BM_FrameNoAntialiasing)->Unit(benchmark::kMicrosecond);

/// The least a frame of the busy map costs: clear, the tile map, display, in a window opened with
/// the options' antialiasing level.
void frameFloor(benchmark::State& state, const StartOptions& options)
{
    if (!needDisplay(state))
        return;
    BusyGame game(BusySeed, "", options);
    sf::RenderWindow& window = game.app->window();
    const TileMap& tileMap = game.app->world().state.tileMap;
    unsigned long callsPerFrame = 0;
    const double cpuStart = processCpuMicroseconds();
    for (auto _ : state)
    {
        drawCalls = 0;
        window.clear(sf::Color::Black);
        game.app->renderer().drawTileMap(tileMap);
        window.display();
        callsPerFrame = drawCalls;
    }
    reportProcessCpu(state, cpuStart);
    state.counters["draw_calls"] = static_cast<double>(callsPerFrame);
}

/// The least a frame costs in the designed window, with its antialiasing (eight samples asked for,
/// as many as the driver gives). BM_Frame is measured against it.
void BM_FrameFloor(benchmark::State& state)
{
    frameFloor(state, StartOptions());
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

/// The same without antialiasing: under a software renderer most of a frame's cost is the
/// antialiasing's, per pixel.
void BM_FrameFloorNoAntialiasing(benchmark::State& state)
{
    frameFloor(state, StartOptions{false, 0u});
}
BENCHMARK(BM_FrameFloorNoAntialiasing)->Unit(benchmark::kMicrosecond);

/// The largest map packed full of buildings of one type and creatures, played through the real
/// Application from the title click, in a window opened with the options.
class PackedGame
{
public:
    explicit PackedGame(TileType building, const StartOptions& options = {}) : map(packedMap(building)), app(driver.app)
    {
        gameDirectory(); // the assets
        seedRandom(BusySeed);
        app = std::make_unique<Application>(map.path, options);
        driver.clickOnly({500.f, 500.f}); // leaves the title screen
        start = app->world().state;
    }

    MapFile map;                       ///< The packed map's file
    ApplicationDriver driver;          ///< Drives the game; its directory is the run's, not its own
    std::unique_ptr<Application>& app; ///< The game
    WorldState start;                  ///< The world as play starts
};

/// Played steps of the packed map's first three seconds of play, taken back to the start every
/// time an entry is recorded, so that every iteration is of that crowded opening.
void stepPacked(benchmark::State& state, TileType building)
{
    if (!needDisplay(state))
        return;
    PackedGame game(building);
    describeGame(state, *game.app);
    for (auto _ : state)
    {
        game.app->step();
        if (game.app->tickCount() % StepsPerEntry == 0)
        {
            state.PauseTiming();
            game.app->world().restore(game.start);
            state.ResumeTiming();
        }
    }
}

void BM_StepPacked(benchmark::State& state)
{
    stepPacked(state, MineSite);
}
BENCHMARK(BM_StepPacked)->Unit(benchmark::kMillisecond);

void BM_StepPackedTurrets(benchmark::State& state)
{
    stepPacked(state, TurretSite);
}
BENCHMARK(BM_StepPackedTurrets)->Unit(benchmark::kMillisecond);

void BM_StepPackedBarricades(benchmark::State& state)
{
    stepPacked(state, BarricadeSite);
}
BENCHMARK(BM_StepPackedBarricades)->Unit(benchmark::kMillisecond);

/// One frame of the packed map with mines, half a second into play, when the first mines have
/// gone off, in a window opened with the options' antialiasing level.
void framePacked(benchmark::State& state, const StartOptions& options)
{
    if (!needDisplay(state))
        return;
    PackedGame game(MineSite, options);
    for (int i = 0; i < 30; ++i)
        game.app->step();
    describeGame(state, *game.app);
    const double cpuStart = processCpuMicroseconds();
    for (auto _ : state)
        game.app->drawFrame();
    reportProcessCpu(state, cpuStart);
}

void BM_FramePacked(benchmark::State& state)
{
    framePacked(state, StartOptions());
}
BENCHMARK(BM_FramePacked)->Unit(benchmark::kMillisecond);

void BM_FramePackedNoAntialiasing(benchmark::State& state)
{
    framePacked(state, StartOptions{false, 0u});
}
BENCHMARK(BM_FramePackedNoAntialiasing)->Unit(benchmark::kMillisecond);
/// A map name of 200 000 characters cut to the width the end screen gives its name, in the
/// name's own type: the work a long name costs once, when it is first shown.
void BM_FitLongName(benchmark::State& state)
{
    if (!needDisplay(state))
        return;
    sf::Font font;
    if (!font.loadFromFile("assets/fonts/sansation.ttf"))
    {
        skip(state, "run from the repository root: assets/fonts/sansation.ttf is missing");
        return;
    }
    std::string name;
    while (name.size() < 200000)
        name += "Many doors and halls ";
    const sf::String string = sf::String::fromUtf8(name.begin(), name.end());
    for (auto _ : state)
    {
        sf::Text text(string, font, 26);
        TextFit::fit(text, 984.f);
        benchmark::DoNotOptimize(text.getString().getSize());
    }
}
BENCHMARK(BM_FitLongName)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The virtual display's OpenGL context and the null sound device report what they cannot do;
    // it says nothing about speed.
    sf::err().rdbuf(nullptr);
    // The benchmarks play in folders of their own, each made the working folder in turn: the
    // source tree's maps are found from the folder the benchmarks were started in.
    setenv("QUARANTIDE_SOURCE_DIR", std::filesystem::current_path().c_str(), 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anySkipped ? 1 : 0;
}
