#pragma once

#include "sim/Random.hpp"
#include "soak/HeadlessGame.hpp"
#include "soak/PlayChecks.hpp"

#include <memory>
#include <stdexcept>
#include <string>

/// How a game on an arbitrary map file went.
struct MapReplay
{
    bool refused = false; ///< The World refused the map with its "could not be loaded" error
    std::string problem;  ///< The first broken rule, empty when none
};

/// Builds the game from a map file and plays it without a window: 370 steps (two entries
/// recorded), a turret, a barricade and a mine placed where the file's first and last bytes
/// point, 30 more steps, a jump back to the first entry and 30 more steps, checking the
/// timeline and the trails after every step. The fuzzer and the replay of its finds share it.
/// Exceptions other than the refusal of the map are left to the caller.
inline MapReplay replayMap(const std::string& path, const std::string& bytes)
{
    MapReplay replay;
    seedRandom(1);
    std::unique_ptr<HeadlessGame> game;
    try
    {
        game = std::make_unique<HeadlessGame>(path);
    }
    catch (const std::runtime_error& error)
    {
        const std::string expected = "Map " + path + " could not be loaded.";
        if (error.what() != expected)
            replay.problem = std::string("unexpected error: ") + error.what();
        replay.refused = true;
        return replay;
    }

    int step = 0;
    const auto play = [&](int steps)
    {
        for (int i = 0; i < steps && replay.problem.empty(); ++i, ++step)
        {
            game->step();
            replay.problem = timelineProblem(game->timeline);
            if (replay.problem.empty())
                replay.problem = trailProblem(game->presentation, game->world);
            if (!replay.problem.empty())
                replay.problem += " after step " + std::to_string(step);
        }
    };

    game->start();
    play(370);
    const float side = static_cast<float>(game->world.state.tileMap.side * TileSize);
    for (std::size_t i = 0; i < 3 && i < bytes.size(); ++i)
    {
        const auto fraction = [](char byte) { return static_cast<float>(static_cast<unsigned char>(byte)) / 256.f; };
        game->clickBuildButton(TurretSite + static_cast<int>(i));
        game->clickMap({side * fraction(bytes[i]), side * fraction(bytes[bytes.size() - 1 - i])});
    }
    play(30);
    const JumpQuote quote = game->quoteJump(1);
    const bool affordable = quote.possible && game->world.gold >= quote.cost;
    game->clickTimelineEntry(1);
    if (replay.problem.empty() && affordable && game->timeline.current() != 1)
        replay.problem = "the jump back to the first entry did not happen";
    play(30);
    return replay;
}
