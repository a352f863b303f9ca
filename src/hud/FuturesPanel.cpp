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
    m_mostHumans = 1;
    for (const FuturesLine& line : m_plot.lines)
    {
        for (const FuturesMoment& moment : line.moments)
        {
            m_lastStep = std::max(m_lastStep, moment.step);
            m_mostHumans = std::max(m_mostHumans, moment.humans);
        }
    }
}

float FuturesPanel::xOf(unsigned step) const
{
    return m_area.left + m_area.width * static_cast<float>(step) / static_cast<float>(m_lastStep);
}

sf::Vector2f FuturesPanel::pointOf(const FuturesMoment& moment) const
{
    const float share = static_cast<float>(std::max(moment.humans, 0)) / static_cast<float>(m_mostHumans);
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
