// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the game's hot paths on one busy scenario (see bench/README.md):
//
//   BM_Step                one full played step: the seven World steps, the particles and the
//                          recording step (timeline summaries and the Hud's timeline bar);
//   BM_ForwardJumpDeepest  the click on the last timeline entry from the oldest kept one:
//                          48 entries, 8 640 steps re-simulated inside the click;
//   BM_ForwardJumpDeepestSustained
//                          the same with another seed, with which the fight goes on for most
//                          of the replay;
//   BM_ForwardJumpBlindTurrets
//                          the same click on a map where turrets ring a walled-up nest of
//                          zombies they cannot see (tests/support/BlindTurretsMap.hpp);
//   BM_ReplayDeepest       the deepest jump's replay through the game session alone, without a
//                          window: the rules' own cost;
//   BM_ReplayBlindTurrets  the same on the blind-turrets map;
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
//                          the same in a window without antialiasing.
//
// Run from the repository root (the map is tests/support/busy-map.txt, the soak test's, the
// assets are copied from assets/), under a display: xvfb-run -a -s "-screen 0 1280x1024x24 -noreset".

#include "app/Application.hpp"
#include "platform/LargePages.hpp"
#include "session/GameSession.hpp"
#include "sim/Random.hpp"
#include "timeline/Timeline.hpp"
#include "timeline/TimelineRules.hpp"

#include "support/ApplicationDriver.hpp"
#include "support/BlindTurretsMap.hpp"
#include "support/DisplayContext.hpp"
#include "support/MapFile.hpp"
#include "support/PackedMap.hpp"

#include <SFML/System/Err.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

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
    explicit BusyGame(std::uint32_t seed = BusySeed, const std::string& mapPath = "", const StartOptions& options = {})
        : app(driver.app)
    {
        gameDirectory();
        seedRandom(seed);
        app =
            mapPath.empty() ? std::make_unique<Application>(options) : std::make_unique<Application>(mapPath, options);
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

/// The click on the last entry from the oldest, on the scenario played with the seed (on the
/// busy map, or the map of that file).
void forwardJumpDeepest(benchmark::State& state, std::uint32_t seed, const std::string& mapPath = "")
{
    if (!needDisplay(state))
        return;
    double catchUp = 0.;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = std::make_unique<BusyGame>(seed, mapPath);
        const sf::Vector2f last = game->entryCentre(LastEntry);
        game->describe(state);
        state.ResumeTiming();

        game->click(last);

        state.PauseTiming();
        if (game->app->timeline().current() != LastEntry)
        {
            skip(state, "the jump did not reach the last entry");
            break;
        }
        // The particles still alive are moved and faded through the replayed steps when they
        // are next looked at: the first frame after the jump pays for that.
        const auto before = std::chrono::steady_clock::now();
        const std::size_t particles = game->app->renderer().particles.particles().size();
        catchUp += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        state.counters["particles_after"] = static_cast<double>(particles);
        game.reset();
        state.ResumeTiming();
    }
    state.counters["catch_up_ms"] =
        catchUp / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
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

/// Stands in for the Renderer and the sound player of a game without a window: it draws, plays
/// and emits nothing, so that a replay through it costs what the rules cost.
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
/// played with the seed on the map of that text: the forward replay's rules without the
/// window's feedback or the particles. Under callgrind, its instruction count per zombie and
/// step is the rules' own.
void replayDeepest(benchmark::State& state, std::uint32_t seed, const std::string& mapText)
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

void BM_ReplayDeepest(benchmark::State& state)
{
    replayDeepest(state, BusySeed, busyMap());
}
BENCHMARK(BM_ReplayDeepest)->Unit(benchmark::kMillisecond);

void BM_ReplayBlindTurrets(benchmark::State& state)
{
    replayDeepest(state, BusySeed, blindTurretsMap());
}
BENCHMARK(BM_ReplayBlindTurrets)->Unit(benchmark::kMillisecond);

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
} // namespace

int main(int argc, char** argv)
{
    // Measured with the allocator the game itself runs with.
    restartWithLargePages(argv);
    // The virtual display's OpenGL context and the null sound device report what they cannot do;
    // it says nothing about speed.
    sf::err().rdbuf(nullptr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anySkipped ? 1 : 0;
}
