#pragma once

#include "sim/World.hpp"
#include "soak/HeadlessPresentation.hpp"
#include "timeline/Timeline.hpp"

#include <set>
#include <sstream>
#include <string>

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

/// Every trail emitter follows a projectile that is alive in the World, and no projectile has two.
inline std::string trailProblem(const HeadlessPresentation& presentation, const World& world)
{
    std::set<const Entity*> alive;
    for (const Projectile& projectile : world.state.projectiles)
    {
        if (!projectile.isDead())
            alive.insert(&projectile);
    }
    std::set<const Entity*> followed;
    for (const HeadlessPresentation::Emitter& emitter : presentation.emitters)
    {
        if (!emitter.followed)
            continue;
        if (!alive.count(emitter.followed))
            return "a trail follows something that is not a live projectile";
        if (!followed.insert(emitter.followed).second)
            return "a projectile has two trails";
    }
    return "";
}
