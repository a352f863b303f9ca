// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/FuturesPanel.hpp"

#include "timeline/TimelineRules.hpp"

#include <algorithm>
#include <utility>

void FuturesPanel::setPlot(FuturesPlot plot)
{
    m_plot = std::move(plot);
    // An empty or one-moment plot still spans an entry's time and one human, so that nothing is
    // divided by nothing.
    m_lastStep = StepsPerEntry;
    std::optional<int> least;
    std::optional<int> most;
    for (const FuturesLine& line : m_plot.lines)
    {
        for (const FuturesMoment& moment : line.moments)
        {
            m_lastStep = std::max(m_lastStep, moment.step);
            least = std::min(least.value_or(moment.humans), moment.humans);
            most = std::max(most.value_or(moment.humans), moment.humans);
        }
    }
    // The humans span only the band the lines run through, so that lines a few humans apart
    // stand apart; but at least MinimumHumanSpan, down to none.
    m_mostHumans = std::max(most.value_or(1), 0);
    m_leastHumans = std::max(least.value_or(0), 0);
    if (m_mostHumans - m_leastHumans < MinimumHumanSpan)
        m_leastHumans = std::max(0, m_mostHumans - MinimumHumanSpan);
    if (m_mostHumans <= m_leastHumans)
        m_mostHumans = m_leastHumans + 1;
}

float FuturesPanel::xOf(unsigned step) const
{
    return m_area.left + m_area.width * static_cast<float>(step) / static_cast<float>(m_lastStep);
}

sf::Vector2f FuturesPanel::pointOf(const FuturesMoment& moment) const
{
    const float share = static_cast<float>(std::max(moment.humans, m_leastHumans) - m_leastHumans) /
                        static_cast<float>(m_mostHumans - m_leastHumans);
    return {xOf(moment.step), m_area.top + m_area.height * (1.f - share)};
}

std::optional<FuturesPick> FuturesPanel::momentAt(sf::Vector2f point) const
{
    std::optional<FuturesPick> nearest;
    float nearestDistance = 0.f;
    for (std::size_t line = 0; line < m_plot.lines.size(); ++line)
    {
        const std::vector<FuturesMoment>& moments = m_plot.lines[line].moments;
        for (std::size_t i = 0; i < moments.size(); ++i)
        {
            const sf::Vector2f offset = pointOf(moments[i]) - point;
            const float distance = offset.x * offset.x + offset.y * offset.y;
            // Strictly nearer only: of two as near the first found stays.
            if (nearest ? distance < nearestDistance : distance <= PickRadius * PickRadius)
            {
                nearestDistance = distance;
                nearest = FuturesPick{line, i};
            }
        }
    }
    return nearest;
}

const FuturesMoment* FuturesPanel::moment(const FuturesPick& pick) const
{
    if (pick.line >= m_plot.lines.size() || pick.moment >= m_plot.lines[pick.line].moments.size())
        return nullptr;
    return &m_plot.lines[pick.line].moments[pick.moment];
}
