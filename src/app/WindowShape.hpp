// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Preferences.hpp"
#include "resources/ResourceCache.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

/// The game's window as the player's settings want it: how it is prepared once opened, opened
/// anew in fullscreen or not, and the picture fitted to its size, which the settings keep.
class WindowShape
{
public:
    WindowShape(sf::RenderWindow& window, Preferences& preferences, ResourceCache& resources);

    WindowShape(const WindowShape&) = delete;
    WindowShape& operator=(const WindowShape&) = delete;

    /// The window just opened: no key repeat, no report of a resting stick's jitter, vertical
    /// sync, the icon, the picture's view.
    void prepare();

    /// Opens the window anew in fullscreen or not; everything else stays as it is.
    void toggleFullscreen();

    /// Fits the picture to the window's size, which has just changed, and keeps it.
    void resized();

private:
    sf::RenderWindow& m_window;
    Preferences& m_preferences;
    ResourceCache& m_resources;
};
