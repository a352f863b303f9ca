// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/DisplayContext.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace
{
/// Calls the attempt until it returns true, at most the given number of times, with pauses that
/// double between calls; returns whether it ever did.
template <typename Attempt> bool retry(int attempts, Attempt attempt)
{
    sf::Time pause = sf::milliseconds(50);
    for (int i = 1; i <= attempts; ++i)
    {
        if (attempt())
            return true;
        if (i < attempts)
            sf::sleep(pause);
        pause *= 2.f;
    }
    return false;
}

/// The time on the clock in whole seconds, for the messages.
std::string seconds(const sf::Clock& clock)
{
    return std::to_string(static_cast<int>(clock.getElapsedTime().asSeconds() + 0.5f)) + " s";
}
} // namespace

DisplayContext::DisplayContext(int attempts)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
    {
        m_problem = "No X display to draw on: DISPLAY is not set (run under xvfb-run, as scripts/test.sh does).";
        return;
    }
    const sf::Clock clock;
    // This connection stays open until SFML's own is up: an X server started without -noreset
    // resets when its last client leaves, and refuses connections while it does.
    Display* display = nullptr;
    if (!retry(attempts, [&display] { return (display = XOpenDisplay(nullptr)) != nullptr; }))
    {
        m_problem = std::string("The X display ") + name + " refused every connection for " + seconds(clock) + ".";
        return;
    }
    // SFML only reports a context it could not create; drawing without one leaves every pixel
    // black. A context that cannot be made current is made afresh.
    const bool drawable = retry(attempts,
                                [this]
                                {
                                    m_context = std::make_unique<sf::Context>();
                                    return m_context->setActive(true) && glXGetCurrentContext() != nullptr;
                                });
    XCloseDisplay(display);
    if (!drawable)
    {
        m_context.reset();
        m_problem =
            std::string("The X display ") + name + " gave no working OpenGL context for " + seconds(clock) + ".";
    }
}
