// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/TimeStep.hpp"
#include "sim/World.hpp"

#include "support/MapFile.hpp"
#include "support/Recorder.hpp"

/// A World read from a map written for the test, with a recorder in place of the Renderer and
/// the sound player.
struct TestWorld
{
    /// Builds the world from the map text.
    explicit TestWorld(const std::string& text) : file(text), world(recorder, recorder, recorder, file.path) {}

    /// Runs the seven update steps once, in the Application's order.
    void step(sf::Time dt = TimeStep) { world.update(dt); }

    Recorder recorder; ///< Sounds, effects, trails and draw calls
    MapFile file;      ///< The map on disk
    World world;       ///< The world under test
};

/// A creature of the given kind standing at a point with a heading.
inline Creature creatureAt(CreatureKind kind, float x, float y, float rotation = 0.f)
{
    return Creature(kind, {x, y}, rotation);
}

/// A building of type T with the health it is built with, standing at a point.
template <typename T> T buildingAt(float x, float y, int health)
{
    T building;
    building.position = {x, y};
    building.health = health;
    return building;
}
