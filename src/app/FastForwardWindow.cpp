// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FastForwardWindow.hpp"

#include "platform/StopSignals.hpp"

#include <utility>

FastForwardWindow::FastForwardWindow(sf::RenderWindow& window, ActionMap& actions, GamepadInput& gamepad,
                                     Renderer& renderer, std::function<void()> close)
    : m_window(window), m_actions(actions), m_gamepad(gamepad), m_renderer(renderer), m_close(std::move(close))
{
}

bool FastForwardWindow::answer(float share)
{
    // A long fast-forward keeps the window alive: past a short while it reads the window's
    // events and shows its progress between steps, now and then; closing the window stops it.
    if (!m_progress.answerDue())
        return true;
    // Only the close button and the quit keys are answered: any other input meant for the world as it
    // was is dropped.
    sf::Event event;
    while (m_window.pollEvent(event))
    {
        // A pad unplugged meanwhile is followed all the same.
        m_gamepad.read({event});
        if (m_actions["quit"].isTriggeredBy(event))
            m_close();
    }
    if (stopRequested() && m_window.isOpen())
        m_close();
    if (!m_window.isOpen())
        return false;
    m_window.clear(sf::Color(0, 0, 0, 255));
    m_renderer.drawReplayProgress(share);
    m_window.display();
    m_progress.countFrame();
    return true;
}
