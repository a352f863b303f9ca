// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ActionMap.hpp"
#include "app/FastForwardProgress.hpp"
#include "app/GamepadInput.hpp"
#include "render/Renderer.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstddef>
#include <functional>

/// The window while the game plays on without drawing (a forward jump's fast-forward, a watched
/// replay's skip, a saved game played back): now and then it answers the close button and the
/// quit keys and shows the share done, so that a long one keeps the window alive.
class FastForwardWindow
{
public:
    /// Closing the window goes through the close given, which keeps a game in play first.
    FastForwardWindow(sf::RenderWindow& window, ActionMap& actions, GamepadInput& gamepad, Renderer& renderer,
                      std::function<void()> close);

    FastForwardWindow(const FastForwardWindow&) = delete;
    FastForwardWindow& operator=(const FastForwardWindow&) = delete;

    /// A fast-forward starts now.
    void start() { m_progress.start(); }

    /// Between the steps, now and then: answers the close button and the quit keys, drops other
    /// events, shows the share done. False once the window is closed.
    bool answer(float share);

    /// Changes when a fast-forward answers the window.
    void setFeedback(FastForwardFeedback feedback) { m_progress.setFeedback(feedback); }

    /// Progress frames shown by fast-forwards so far.
    std::size_t frames() const { return m_progress.frames(); }

private:
    sf::RenderWindow& m_window;
    ActionMap& m_actions;
    GamepadInput& m_gamepad;
    Renderer& m_renderer;
    std::function<void()> m_close;  ///< Closes the window, keeping a game in play
    FastForwardProgress m_progress; ///< The fast-forward under way, and its progress frames
};
