// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/TimedCommand.hpp"

#include <cstdint>
#include <vector>

/// The commands a game kept so far, each with the steps played before it, and the steps played:
/// what its replay is made of. A game longer than a replay may count, or with more commands than
/// a replay may hold, overflows the log and has no replay.
class CommandLog
{
public:
    /// Most steps a log counts: some two hundred days of play.
    static constexpr std::uint32_t MaxSteps = 1'000'000'000;
    /// Most commands a log holds.
    static constexpr std::uint32_t MaxCommands = 1'000'000;

    /// Forgets every command and step: a new game starts.
    void clear()
    {
        m_commands.clear();
        m_steps = 0;
        m_overflowed = false;
    }

    /// Counts one played step.
    void countStep()
    {
        if (m_steps < MaxSteps)
            ++m_steps;
        else
            m_overflowed = true;
    }

    /// Keeps a command as coming now, after the steps counted so far.
    void keep(const Command& command)
    {
        if (m_commands.size() < MaxCommands)
            m_commands.push_back({m_steps, command});
        else
            m_overflowed = true;
    }

    /// The commands kept, in the order they came.
    const std::vector<TimedCommand>& commands() const { return m_commands; }

    /// Steps played so far.
    std::uint32_t steps() const { return m_steps; }

    /// True once the game played past MaxSteps or kept more than MaxCommands commands.
    bool overflowed() const { return m_overflowed; }

private:
    std::vector<TimedCommand> m_commands; ///< The commands kept
    std::uint32_t m_steps = 0;            ///< Steps played
    bool m_overflowed = false;            ///< More steps or commands came than the log holds
};
