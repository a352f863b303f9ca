// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Window/Context.hpp>

#include <memory>
#include <string>

/// SFML's connection to the X display and an OpenGL context on it, opened once the display
/// accepts a connection and a context, and held for as long as this object lives.
///
/// SFML aborts the whole process when the X server refuses it a connection, which a virtual
/// server does now and then on a loaded machine. So a program that draws opens the display here
/// first, before SFML does: every attempt is repeated a few times, with growing pauses, until
/// it works, and what never worked is told in problem() instead. While this object lives, SFML
/// keeps using its one connection and never connects to the X server again.
class DisplayContext
{
public:
    /// Attempts at each stage before giving up; the pauses between them double from 50 ms, about
    /// 13 seconds in all.
    static constexpr int Attempts = 9;

    /// Opens the display and the context, waiting for them as long as the attempts last.
    explicit DisplayContext(int attempts = Attempts);

    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    /// Whether the display and its context are open.
    bool ready() const { return m_problem.empty(); }

    /// What never worked, empty when ready.
    const std::string& problem() const { return m_problem; }

private:
    std::unique_ptr<sf::Context> m_context; ///< Keeps SFML's connection open
    std::string m_problem;                  ///< Why the display is not ready, empty when it is
};
