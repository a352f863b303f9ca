// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audio/SoundPlayer.hpp"
#include "render/ParticleSystem.hpp"
#include "sim/World.hpp"
#include "timeline/Timeline.hpp"

#include <chrono>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

// What must hold after every step of a game; each check names the first thing that is wrong,
// or gives an empty text.

/// The Timeline's rules: consecutive indices, the present within the kept entries and at most
/// 32 behind it, at most 49 entries, and every entry up to the present recorded.
inline std::string timelineProblem(const Timeline& timeline)
{
    const auto& entries = timeline.snapshots();
    if (entries.empty())
        return timeline.current() == 0 ? "" : "no entries but the present is " + std::to_string(timeline.current());

    std::ostringstream problem;
    const int front = entries.front().index;
    const int back = entries.back().index;
    const int current = timeline.current();
    if (entries.size() > 49)
        problem << entries.size() << " entries";
    else if (current < front || current > back)
        problem << "present " << current << " outside entries " << front << " to " << back;
    else if (current - front > Timeline::MaxPast)
        problem << "present " << current << " is " << current - front << " entries after the oldest";
    else
    {
        int expected = front;
        for (const WorldState& entry : entries)
        {
            if (entry.index != expected)
            {
                problem << "entry " << entry.index << " where " << expected << " was due";
                break;
            }
            if (entry.index <= current && entry.tileMap.side == 0)
            {
                problem << "entry " << entry.index << " at or before the present " << current << " is not recorded";
                break;
            }
            ++expected;
        }
    }
    return problem.str();
}

/// Every trail follows a projectile that is alive in the World, and no projectile has two: run
/// after a step, when the particle update has just released the trail particles of that step
/// where the followed projectiles stand. A trail particle is one that stands still (every burst
/// sends its particles off at a speed), and one released in the last update has lived one step.
/// A trail left on a removed projectile reads where it last stood (or freed memory, which the
/// sanitizer build reports); a second trail on one projectile releases a second particle there.
/// Adds the trail particles released in the last update to the count.
inline std::string trailProblem(const ParticleSystem& particles, const World& world, sf::Time step,
                                std::size_t& released)
{
    std::map<std::pair<float, float>, int> releasedAt; // live projectiles with a trail, by position
    std::size_t trails = 0;
    for (const Projectile& projectile : world.state.projectiles)
    {
        if (!projectile.isDead() && projectile.trail.isConnected())
        {
            releasedAt[{projectile.position.x, projectile.position.y}] = 0;
            ++trails;
        }
    }
    if (particles.emitterCount() < trails)
        return std::to_string(trails) + " projectiles have a trail but only " +
               std::to_string(particles.emitterCount()) + " emitters are attached";
    for (const Particle& particle : particles.particles())
    {
        if (particle.velocity != sf::Vector2f() || particle.elapsedLifetime != step)
            continue;
        ++released;
        const auto projectile = releasedAt.find({particle.position.x, particle.position.y});
        if (projectile == releasedAt.end())
            return "a trail follows something that is not a live projectile";
        if (++projectile->second > 1)
            return "a projectile has two trails";
    }
    return "";
}

/// Sounds queued beyond which a game played faster than real time waits for the sound device,
/// well under the voices it has (256).
constexpr std::size_t SoundsAheadOfTheDevice = 128;

/// The sound device plays in real time, the game much faster: when more than
/// SoundsAheadOfTheDevice sounds are queued, waits until the device has finished the oldest, which
/// the next step then drops. Returns false if it has not within ten seconds.
inline bool waitForSoundDevice(const SoundPlayer& sounds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sounds.playingSounds().size() > SoundsAheadOfTheDevice &&
           sounds.playingSounds().front().getStatus() != sf::Sound::Stopped)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// The sound queue drops what has finished: a sound seen stopped at the front of the queue
/// after one step is gone after the next played step (the World clears the front at every step
/// it plays; the end screens play none).
class SoundQueueCheck
{
public:
    /// Checks the queue after a step, played or not; the first call only takes note.
    std::string after(const SoundPlayer& sounds, bool played)
    {
        const std::size_t dropped = sounds.startedCount() - sounds.playingSounds().size();
        std::string problem;
        if (played && m_frontStopped && dropped == m_dropped)
            problem = "a sound that had stopped is still at the front of the queue, " +
                      std::to_string(sounds.playingSounds().size()) + " queued";
        m_dropped = dropped;
        m_frontStopped =
            !sounds.playingSounds().empty() && sounds.playingSounds().front().getStatus() == sf::Sound::Stopped;
        return problem;
    }

private:
    std::size_t m_dropped = 0;   ///< Sounds dropped from the queue as of the last check
    bool m_frontStopped = false; ///< The front of the queue had stopped at the last check
};
