// SPDX-License-Identifier: GPL-3.0-or-later

// The Application's keeping of the game in play: closing the window keeps it, and the title
// screen's Continue plays a saved game back to where it stopped.

#include "app/Application.hpp"

void Application::closeWindow()
{
    if (m_gameState == Playing && !m_replays.watching())
        m_keeper.keep();
    m_window.close();
}

void Application::continueGame()
{
    const Replay saved = *m_keeper.offered();
    m_replays.resume(saved);
    startPlay();
    m_gameState = Playing;
    if (m_recordedPlay.playBack(saved))
        m_timelineBar.refresh();
}
