#pragma once

#include "app/GameState.hpp"
#include "sim/TileType.hpp"
#include "sim/TimeStep.hpp"
#include "sim/World.hpp"
#include "soak/HeadlessPresentation.hpp"
#include "timeline/Ending.hpp"
#include "timeline/Timeline.hpp"

#include <SFML/System/Vector2.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

/// The game without its window: the World and the Timeline driven exactly as the Application's
/// step, recording step, jump, placement and fast-forward drive them, with a headless stand-in
/// for the particle system and the sound player. Clicks are given as what they hit (a timeline
/// entry, a build button, a map point) instead of window events.
class HeadlessGame
{
public:
    /// Steps between two timeline entries.
    static constexpr unsigned TicksPerEntry = 180;
    /// Gold earned with every timeline entry.
    static constexpr unsigned GoldPerEntry = 20;

    /// Builds the world from the map file; throws std::runtime_error for an unusable map.
    explicit HeadlessGame(const std::string& mapPath)
        : world(presentation, presentation, mapPath),
          timeline(std::bind(&HeadlessGame::resimulateTo, this, std::placeholders::_1))
    {
    }

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// The click on the title screen.
    void start() { gameState = Playing; }

    /// One fixed step, as the Application runs it (the particles advance inside it).
    void step()
    {
        if (gameState != Playing)
            return;
        ++tickCount;
        world.update(TimeStep);
        presentation.updateParticles(TimeStep);
        updateTimeline();
    }

    /// A click on the timeline entry with that index.
    void clickTimelineEntry(int index)
    {
        jump(index);
        world.hoveredJumpCost = -1;
    }

    /// A click on the build button of that type.
    void clickBuildButton(int type) { selectedBuildType = type; }

    /// A click on the map at a point in pixels: places the chosen building if it can.
    void clickMap(sf::Vector2f point)
    {
        const float mapLength = static_cast<float>(world.state.tileMap.side * TileSize);
        if (!(point.x >= 0.f && point.x < mapLength && point.y >= 0.f && point.y < mapLength))
            return;
        if (selectedBuildType == NoBuildType)
            return;
        const auto column = static_cast<unsigned>(point.x / static_cast<float>(TileSize));
        const auto row = static_cast<unsigned>(point.y / static_cast<float>(TileSize));
        if (world.isFree(column, row) && world.spend(buildCost(selectedBuildType)))
            world.build(column, row, selectedBuildType);
    }

    /// Price of a jump from the present to the entry.
    JumpQuote quoteJump(int index) const { return timeline.quoteJump(index, world.state); }

    /// Price of a building type, as the build menu gives it.
    static unsigned buildCost(int type)
    {
        switch (type)
        {
        case TurretSite:
            return 40;
        case BarricadeSite:
            return 20;
        case MineSite:
            return 50;
        }
        return 0;
    }

    HeadlessPresentation presentation;   ///< Particles and sounds
    World world;                         ///< The live world
    Timeline timeline;                   ///< Snapshots of the world
    unsigned tickCount = 0;              ///< Steps played
    int selectedBuildType = NoBuildType; ///< Building type chosen
    GameState gameState = Title;         ///< Current screen
    std::vector<SnapshotSummary> bar;    ///< The summaries the timeline bar was last laid out from

private:
    /// The recording step at the end of each played step.
    void updateTimeline()
    {
        if (tickCount % TicksPerEntry == 0)
        {
            world.gold += GoldPerEntry;
            timeline.push(world.state);
            const Ending ending = endingAfterRecording(timeline);
            if (ending == Ending::Lost)
                gameState = GameOver;
            else if (ending == Ending::Won)
                gameState = Victory;
        }
        timeline.summaries(bar);
    }

    /// Jumps to a timeline entry if the gold allows it.
    void jump(int index)
    {
        const JumpQuote quote = quoteJump(index);
        if (!quote.possible || world.gold < quote.cost)
            return;
        world.gold -= quote.cost;
        if (const std::optional<WorldState> snapshot = timeline.jumpTo(index))
        {
            world.restore(*snapshot);
            if (quote.refund >= 0)
                world.gold += static_cast<unsigned>(quote.refund);
            else
                world.gold -= std::min(world.gold, static_cast<unsigned>(-static_cast<long long>(quote.refund)));
            tickCount = TicksPerEntry * static_cast<unsigned>(index) + 1;
        }
        timeline.summaries(bar);
    }

    /// Re-runs the simulation silently until the entry of the time point has been recorded.
    void resimulateTo(TimePoint point)
    {
        const unsigned target = TicksPerEntry * static_cast<unsigned>(point.index) + 1;
        world.silent = true;
        while (tickCount < target && gameState == Playing)
            step();
        world.silent = false;
    }
};
