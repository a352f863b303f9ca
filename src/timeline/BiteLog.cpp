#include "timeline/BiteLog.hpp"

#include "sim/TimeStep.hpp"
#include "timeline/Timeline.hpp"

void BiteLog::humanBitten(sf::Vector2f position)
{
    m_unrecorded.push_back({m_step, position});
}

void BiteLog::recorded(const Timeline& timeline)
{
    std::vector<Bite>& filed = m_entries[timeline.current()];
    filed.swap(m_unrecorded);
    m_unrecorded.clear();

    if (timeline.snapshots().empty())
        return;
    const int oldest = timeline.snapshots().front().index;
    m_entries.erase(m_entries.begin(), m_entries.lower_bound(oldest));
}

void BiteLog::jumpedBack(int from)
{
    // The stretch after the present entry was never recorded; its bites still belong to the
    // future the jump leaves behind, as the next entry's.
    std::vector<Bite>& next = m_entries[from + 1];
    next.swap(m_unrecorded);
    m_unrecorded.clear();
}

const std::vector<Bite>& BiteLog::bitesOf(int index) const
{
    static const std::vector<Bite> none;
    const auto found = m_entries.find(index);
    return found == m_entries.end() ? none : found->second;
}

std::vector<BiteMark> BiteLog::marksAhead(int current, unsigned step) const
{
    std::vector<BiteMark> marks;
    for (auto entry = m_entries.upper_bound(current); entry != m_entries.end(); ++entry)
    {
        for (const Bite& bite : entry->second)
        {
            if (bite.step + FadeSteps <= step)
                continue;
            if (bite.step > step)
            {
                const unsigned ahead = bite.step - step;
                marks.push_back({bite.position, (ahead + StepsPerSecond - 1) / StepsPerSecond, 1.f});
            }
            else
            {
                const float faded = static_cast<float>(step - bite.step) / static_cast<float>(FadeSteps);
                marks.push_back({bite.position, 0, 1.f - faded});
            }
        }
    }
    return marks;
}

void BiteLog::clear()
{
    m_entries.clear();
    m_unrecorded.clear();
    m_step = 0;
}
