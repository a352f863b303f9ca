// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Application.hpp"
#include "sim/Random.hpp"
#include "sim/TimeStep.hpp"

#include "support/FakeJoystickAxes.hpp"
#include "support/GameDirectory.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// A whole game in a temporary working directory, driven through its own input handlers with
/// synthetic events, one fixed step at a time, as the main loop drives it (no frame is drawn).
/// Real time, as the end screens count it, is the driver's: each step moves it on by one fixed
/// step, as in the main loop, and nothing else does. Each step is a frame too, over which the
/// game pad's pointer moves; the game pads are the driver's, none plugged in until a test does.
/// Shared by the Application's tests, the soak test, the map replay and the benchmark.
class ApplicationDriver
{
public:
    /// Starts a game on the given map text with a fixed random seed, in a fresh game directory,
    /// with the options given.
    void start(const std::string& mapText, std::uint32_t seed = 1234, const StartOptions& options = {})
    {
        app.reset();
        directory.reset();
        directory = std::make_unique<GameDirectory>(mapText);
        seedRandom(seed);
        app = std::make_unique<Application>(options);
        driveClock();
    }

    /// Makes the game read real time from the driver's steps and its game pads from the driver's;
    /// start() does it for its game.
    void driveClock()
    {
        app->setClock([this] { return realTime; });
        app->setJoystickAxes(pads);
    }

    /// Closes the game and starts it again in the same game directory, as a player who quits and
    /// comes back: what the game keeps on disk (records, settings) is all that carries over.
    void restartGame()
    {
        app.reset();
        app = std::make_unique<Application>();
        app->setJoystickAxes(pads);
    }

    static sf::Event click(float x, float y) { return mousePress(sf::Mouse::Left, x, y); }

    static sf::Event rightClick(float x, float y) { return mousePress(sf::Mouse::Right, x, y); }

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

    /// A game pad's button pressed.
    static sf::Event padPress(unsigned button, unsigned joystick = 0)
    {
        sf::Event event;
        event.type = sf::Event::JoystickButtonPressed;
        event.joystickButton = {joystick, button};
        return event;
    }

    /// A game pad's axis moved to the position.
    static sf::Event padMove(sf::Joystick::Axis axis, float position, unsigned joystick = 0)
    {
        sf::Event event;
        event.type = sf::Event::JoystickMoved;
        event.joystickMove = {joystick, axis, position};
        return event;
    }

    /// A game pad plugged in or unplugged.
    static sf::Event padPlug(bool plugged, unsigned joystick = 0)
    {
        sf::Event event;
        event.type = plugged ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected;
        event.joystickConnect = {joystick};
        return event;
    }

    /// One fixed step whose events are the given ones, and the frame after it.
    void stepWith(const std::vector<sf::Event>& events)
    {
        app->handleEvents(events);
        app->step();
        app->advanceGamepad(TimeStep);
        realTime += TimeStep;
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

    /// Steps on an end screen until it takes clicks and keys; returns at once elsewhere.
    void waitOutEndScreenSettleTime()
    {
        while ((app->gameState() == GameOver || app->gameState() == Victory) && !app->endScreenReady())
            stepWith({});
    }

    /// Centre of a map tile in window pixels, where the map is drawn (smaller, for a large map).
    sf::Vector2f tileCentre(unsigned column, unsigned row) const
    {
        return TileMap::tileCentre(column, row) * (app ? app->mapScale() : 1.f);
    }

    /// Centre of the timeline entry with that index, as the bar lays it out now; throws
    /// std::runtime_error when the bar shows no such entry.
    sf::Vector2f entryCentre(int index) const
    {
        for (const TimelineEntry& entry : app->hud().entries)
        {
            if (entry.summary.index == index)
                return {entry.rect.left + entry.rect.width / 2.f, entry.rect.top + entry.rect.height / 2.f};
        }
        throw std::runtime_error("no timeline entry " + std::to_string(index));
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

    /// Draws a frame of the game and reads back the picture its window shows.
    sf::Image drawnFrame() const
    {
        app->drawFrame();
        sf::Texture capture;
        capture.create(app->window().getSize().x, app->window().getSize().y);
        capture.update(app->window());
        return capture.copyToImage();
    }

    std::unique_ptr<GameDirectory> directory; ///< Working directory with assets and the map
    std::unique_ptr<Application> app;         ///< The game driven
    sf::Time realTime;                        ///< Real time as the game reads it, once driveClock() is called
    FakeJoystickAxes pads;                    ///< The game pads the game reads, once driveClock() is called

private:
    static sf::Event mousePress(sf::Mouse::Button button, float x, float y)
    {
        sf::Event event;
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = {button, static_cast<int>(x), static_cast<int>(y)};
        return event;
    }
};
