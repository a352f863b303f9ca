#pragma once

#include "app/Application.hpp"
#include "sim/Random.hpp"

#include "support/GameDirectory.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/// A whole game in a temporary working directory, driven through its own input handlers
/// with synthetic events, one fixed step at a time.
class ApplicationFixture : public ::testing::Test
{
protected:
    /// Starts a game on the given map with a fixed random seed.
    void start(const std::string& mapText, std::uint32_t seed = 1234)
    {
        app.reset();
        directory.reset();
        directory = std::make_unique<GameDirectory>(mapText);
        seedRandom(seed);
        app = std::make_unique<Application>();
    }

    static sf::Event click(float x, float y)
    {
        sf::Event event;
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = {sf::Mouse::Left, static_cast<int>(x), static_cast<int>(y)};
        return event;
    }

    static sf::Event move(float x, float y)
    {
        sf::Event event;
        event.type = sf::Event::MouseMoved;
        event.mouseMove = {static_cast<int>(x), static_cast<int>(y)};
        return event;
    }

    static sf::Event keyPress(sf::Keyboard::Key code)
    {
        sf::Event event;
        event.type = sf::Event::KeyPressed;
        event.key = {code, false, false, false, false};
        return event;
    }

    static sf::Event rightClick(float x, float y)
    {
        sf::Event event;
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = {sf::Mouse::Right, static_cast<int>(x), static_cast<int>(y)};
        return event;
    }

    /// One fixed step whose events are the given ones.
    void stepWith(const std::vector<sf::Event>& events)
    {
        app->handleEvents(events);
        app->step();
    }

    /// Fixed steps without input.
    void steps(unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
            stepWith({});
    }

    /// Steps until the play clock reaches the tick.
    void playUntilTick(unsigned tick)
    {
        while (app->tickCount() < tick && app->gameState() == Playing)
            stepWith({});
    }

    /// A random seed with which, on this map and without the player, the humans are still there
    /// at entry 1 and all bitten by entry 2; 0 if none of the first 200 seeds does it.
    std::uint32_t findSeedWithLateBite(const std::string& mapText)
    {
        for (std::uint32_t seed = 1; seed <= 200; ++seed)
        {
            start(mapText, seed);
            clickAt({500.f, 500.f});
            playUntilTick(360);
            const std::vector<SnapshotSummary> summaries = app->timeline().summaries();
            if (app->gameState() == Playing && summaries[0].zombieShare < 1.f && summaries[1].zombieShare >= 1.f)
                return seed;
        }
        return 0;
    }

    /// Centre of a map tile in window pixels, where the map is drawn (smaller, for a large map).
    sf::Vector2f tileCentre(unsigned column, unsigned row) const
    {
        return TileMap::tileCentre(column, row) * (app ? app->mapScale() : 1.f);
    }

    /// Centre of the timeline entry with that index, as the bar lays it out now.
    sf::Vector2f entryCentre(int index) const
    {
        for (const TimelineEntry& entry : app->hud().entries)
        {
            if (entry.summary.index == index)
                return {entry.rect.left + entry.rect.width / 2.f, entry.rect.top + entry.rect.height / 2.f};
        }
        ADD_FAILURE() << "no timeline entry " << index;
        return {-100.f, -100.f};
    }

    /// Centre of the build button of that slot.
    sf::Vector2f buttonCentre(std::size_t slot) const
    {
        const sf::FloatRect& rect = app->hud().buttons.at(slot).rect;
        return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
    }

    /// Clicks a point in its own step.
    void clickAt(sf::Vector2f point) { stepWith({click(point.x, point.y)}); }

    /// Handles a click at a point without running the step that follows it.
    void clickOnly(sf::Vector2f point) { app->handleEvents({click(point.x, point.y)}); }

    std::unique_ptr<GameDirectory> directory; ///< Working directory with assets and the map
    std::unique_ptr<Application> app;         ///< The game under test
};

/// A square room of the given side with walls around, a zombie in the top-left corner and a
/// human in the bottom-right one.
inline std::string roomMap(unsigned side)
{
    std::string text = std::to_string(side) + "\n";
    for (unsigned r = 0; r < side; ++r)
    {
        for (unsigned c = 0; c < side; ++c)
        {
            unsigned code = (r == 0 || c == 0 || r == side - 1 || c == side - 1) ? 1 : 0;
            if (r == 1 && c == 1)
                code = 2;
            if (r == side - 2 && c == side - 2)
                code = 3;
            text += std::to_string(code) + (c + 1 == side ? "\n" : " ");
        }
    }
    return text;
}
