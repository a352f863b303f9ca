// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TimeStep.hpp"
#include "support/ApplicationDriver.hpp"
#include "support/PlayChecks.hpp"

#include <memory>
#include <stdexcept>
#include <string>

/// How a game on an arbitrary map file went.
struct MapReplay
{
    bool refused = false; ///< The World refused the map with its "could not be loaded" error
    std::string problem;  ///< The first broken rule, empty when none
};

/// Builds the real game from the map bytes, written as "TileMap.txt" into the game directory the
/// process stands in, and plays it through its input handlers: the title click, 370 steps (two
/// entries recorded), a turret, a barricade and a mine placed where the file's first and last
/// bytes point, 30 more steps, a click on the first timeline entry and 30 more steps, checking
/// the timeline, the trails and the sound queue after every step. No click is made once the game
/// has ended. The fuzzer and the replay of its finds share it. Exceptions other than the refusal
/// of the map are left to the caller.
inline MapReplay replayMap(const GameDirectory& directory, const std::string& bytes)
{
    MapReplay replay;
    directory.writeMap(bytes);
    seedRandom(1);
    std::unique_ptr<Application> app;
    try
    {
        app = std::make_unique<Application>("TileMap.txt");
    }
    catch (const std::runtime_error& error)
    {
        const std::string expected = "Map TileMap.txt could not be loaded.";
        if (error.what() != expected)
            replay.problem = std::string("unexpected error: ") + error.what();
        replay.refused = true;
        return replay;
    }

    const auto click = [&app](sf::Vector2f point) { app->handleEvents({ApplicationDriver::click(point.x, point.y)}); };
    int step = 0;
    std::size_t trailParticles = 0;
    SoundQueueCheck soundQueue;
    const auto play = [&](int steps)
    {
        for (int i = 0; i < steps && replay.problem.empty(); ++i, ++step)
        {
            if (!waitForSoundDevice(app->sounds()))
                replay.problem = "the oldest sound never ended";
            const bool played = app->gameState() == Playing;
            app->handleEvents({});
            app->step();
            if (replay.problem.empty())
                replay.problem = timelineProblem(app->timeline());
            if (replay.problem.empty())
                replay.problem = trailProblem(app->renderer().particles, app->world(), TimeStep, trailParticles);
            if (replay.problem.empty())
                replay.problem = soundQueue.after(app->sounds(), played);
            if (!replay.problem.empty())
                replay.problem += " after step " + std::to_string(step);
        }
    };

    click({500.f, 500.f}); // leaves the title screen
    play(370);
    // Where the map is drawn: smaller than its own size when it is large.
    const float side = static_cast<float>(app->world().state.tileMap.side * TileSize) * app->mapScale();
    const auto fraction = [](char byte) { return static_cast<float>(static_cast<unsigned char>(byte)) / 256.f; };
    for (std::size_t i = 0; i < 3 && i < bytes.size() && app->gameState() == Playing; ++i)
    {
        const sf::FloatRect& button = app->hud().buttons.at(i).rect;
        if (app->selectedBuildType() != app->hud().buttons.at(i).type)
            click({button.left + button.width / 2.f, button.top + button.height / 2.f});
        click({side * fraction(bytes[i]), side * fraction(bytes[bytes.size() - 1 - i])});
    }
    play(30);
    if (app->gameState() != Playing)
        return replay; // a click would leave the end screen
    const bool affordable = app->session().canJump(1);
    for (const TimelineEntry& entry : app->hud().entries)
    {
        if (entry.summary.index == 1)
            click({entry.rect.left + entry.rect.width / 2.f, entry.rect.top + entry.rect.height / 2.f});
    }
    if (replay.problem.empty() && affordable && app->timeline().current() != 1)
        replay.problem = "the jump back to the first entry did not happen";
    play(30);
    return replay;
}
