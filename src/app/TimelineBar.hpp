// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/Hud.hpp"
#include "session/GameSession.hpp"
#include "timeline/SnapshotSummary.hpp"

#include <vector>

/// Lays the Hud's timeline bar out from the session's timeline, after every step and every change
/// of the timeline, into storage kept from one laying out to the next.
class TimelineBar
{
public:
    TimelineBar(Hud& hud, const GameSession& session) : m_hud(hud), m_session(session) {}

    TimelineBar(const TimelineBar&) = delete;
    TimelineBar& operator=(const TimelineBar&) = delete;

    /// Lays the timeline bar out again from the timeline.
    void refresh()
    {
        m_session.timeline().summaries(m_summaries);
        m_hud.setTimeline(m_summaries, m_session.timeline().current());
    }

private:
    Hud& m_hud;
    const GameSession& m_session;
    std::vector<SnapshotSummary> m_summaries; ///< Reused storage for the timeline's summaries
};
