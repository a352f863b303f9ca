// SPDX-License-Identifier: GPL-3.0-or-later

#include "timeline/BiteLog.hpp"

#include "sim/TimeStep.hpp"
#include "timeline/Timeline.hpp"

#include <algorithm>
#include <iterator>

// Keeps bites by timeline entry, so that marks can announce those still ahead and fade out those
// just past. A new bite is stamped with m_step and waits in m_unrecorded until recorded files it
// under the timeline's current entry, or jumpedBack under the one after the entry left. foresee
// replaces all that lies after the current entry with given bites. marksAhead then reads the later
// entries together with m_fading.
void BiteLog::humanBitten(sf::Vector2f position)
{
    m_unrecorded.push_back({m_step, position});
}

void BiteLog::recorded(const Timeline& timeline)
{
    std::vector<Bite>& filed = m_entries[timeline.current()];
    // What the entry held was ahead of the present, in a future left behind: marks whose moment
    // has just passed finish fading.
    const auto fadedOut = [this](const Bite& bite) { return bite.step + FadeSteps <= m_step; };
    m_fading.erase(std::remove_if(m_fading.begin(), m_fading.end(), fadedOut), m_fading.end());
    for (const Bite& bite : filed)
    {
        if (bite.step <= m_step && !fadedOut(bite))
            m_fading.push_back(bite);
    }
    // Must follow the loop above, which still reads the entry's old bites; the swap moves them to
    // m_unrecorded, where the clear drops them.
    filed.swap(m_unrecorded);
    m_unrecorded.clear();

    if (timeline.snapshots().empty())
        return;
    const int oldest = timeline.snapshots().front().index;
    // The oldest snapshot's own entry stays: with 5 as the oldest, 3 and 4 go.
    m_entries.erase(m_entries.begin(), m_entries.lower_bound(oldest));
}

std::optional<Bite> BiteLog::latestDoubleBite(int current) const
{
    // Bites are filed in the order they happened: the latest step's come last.
    for (const std::vector<Bite>* bites : {&m_unrecorded, &bitesOf(current)})
    {
        for (auto later = bites->rbegin(); later != bites->rend(); ++later)
        {
            // Only bites of one step are compared: for steps 7, 7, 9, the 9 finds no partner, then
            // the two 7s are checked for exactly equal positions.
            for (auto earlier = std::next(later); earlier != bites->rend() && earlier->step == later->step; ++earlier)
            {
                if (earlier->position == later->position)
                    return *later;
            }
        }
    }
    return std::nullopt;
}

void BiteLog::jumpedBack(int from)
{
    // The stretch after the present entry was never recorded; its bites still belong to the
    // future the jump leaves behind, as the next entry's.
    std::vector<Bite>& next = m_entries[from + 1];
    next.swap(m_unrecorded);
    m_unrecorded.clear();
    m_fading.clear();
}

void BiteLog::foresee(int current, const std::map<int, std::vector<Bite>>& bites)
{
    m_entries.erase(m_entries.upper_bound(current), m_entries.end());
    // Inserting never overwrites an existing key, so the old later entries have to be erased
    // first.
    m_entries.insert(bites.upper_bound(current), bites.end());
    m_fading.clear();
}

const std::vector<Bite>& BiteLog::bitesOf(int index) const
{
    // Static, because callers keep a reference or pointer to it after the return.
    static const std::vector<Bite> none;
    const auto found = m_entries.find(index);
    return found == m_entries.end() ? none : found->second;
}

std::vector<BiteMark> BiteLog::marksAhead(int current, unsigned step) const
{
    std::vector<BiteMark> marks;
    for (const Bite& bite : m_fading)
        addMark(marks, bite, step);
    for (auto entry = m_entries.upper_bound(current); entry != m_entries.end(); ++entry)
    {
        for (const Bite& bite : entry->second)
            addMark(marks, bite, step);
    }
    return marks;
}

void BiteLog::addMark(std::vector<BiteMark>& marks, const Bite& bite, unsigned step)
{
    if (bite.step + FadeSteps <= step)
        return;
    if (bite.step > step)
    {
        const unsigned ahead = bite.step - step;
        // Rounds up to whole seconds, so a coming bite never shows 0: at 60 steps a second, 60
        // ahead gives 1 and 61 gives 2.
        marks.push_back({bite.position, (ahead + StepsPerSecond - 1) / StepsPerSecond, 1.f});
    }
    else
    {
        // Divided as floats, since whole numbers would give 0 throughout the fade.
        const float faded = static_cast<float>(step - bite.step) / static_cast<float>(FadeSteps);
        marks.push_back({bite.position, 0, 1.f - faded});
    }
}

void BiteLog::clear()
{
    m_entries.clear();
    m_unrecorded.clear();
    m_fading.clear();
    m_step = 0;
}
