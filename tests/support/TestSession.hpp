// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/GameSession.hpp"
#include "sim/Random.hpp"

#include "support/MapFile.hpp"
#include "support/Recorder.hpp"

#include <cstdint>
#include <string>

/// A played game without a window: a GameSession on a map written for the test, with a recorder
/// in place of the Renderer and the sound player, the random source seeded first.
struct TestSession
{
    /// Seeds the random source, then starts the game on the map text.
    explicit TestSession(const std::string& text, std::uint32_t seed = 1, GameSession::FastForwardHook hook = {})
        : file(text), session((seedRandom(seed), recorder), recorder, file.path, std::move(hook))
    {
    }

    /// Steps of play until the timeline's present is the entry with that index (or the game ends).
    void playToEntry(int index)
    {
        while (session.timeline().current() < index)
        {
            if (session.step() != Ending::None)
                return;
        }
    }

    World& world() { return session.world(); }

    Recorder recorder;   ///< Sounds, effects and trails asked for
    MapFile file;        ///< The map on disk
    GameSession session; ///< The game under test
};

/// A map on which nothing can happen to anyone: humans and zombies walled up in rooms of their
/// own, and a corridor of free floor between them. The game never ends on it.
inline std::string calmMap()
{
    return mapText({
        "111111111",
        "103000301",
        "111111111",
        "100000001",
        "100000001",
        "111111111",
        "102000201",
        "111111111",
        "111111111",
    });
}

/// Six rooms joined by doors and openings, crowded with creatures and every kind of building.
inline std::string busyRoomsMap()
{
    return mapText({
        "11111111111111111111111", "10003000100030001000301", "10200000100000001040001", "10000400100500000000001",
        "10300000000000201000301", "10000000100030001006001", "11110111111101111101111", "10003000100000001000001",
        "10000020000040000002001", "10600030100050001000301", "10000000100000006000001", "10003000100030001000001",
        "11101111111011111110111", "10000000100000001003001", "10300040000000200000001", "10000000100050001000001",
        "10020060100000301040001", "10000000100000001000001", "10003000000020000000301", "10000000100000001000001",
        "10300000100600001000001", "10000300100000301000001", "11111111111111111111111",
    });
}
