// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WindowShape.hpp"

#include "app/GamepadInput.hpp"
#include "app/PictureView.hpp"
#include "platform/WindowIcon.hpp"

WindowShape::WindowShape(sf::RenderWindow& window, Preferences& preferences, ResourceCache& resources)
    : m_window(window), m_preferences(preferences), m_resources(resources)
{
}

void WindowShape::prepare()
{
    m_window.setKeyRepeatEnabled(false);
    m_window.setJoystickThreshold(GamepadInput::MoveThreshold);
    m_window.setVerticalSyncEnabled(true);
    // The window's icon is the zombie of the game's own art, scaled down if it is large.
    const sf::Image icon = windowIcon(m_resources.getTexture("zombie.png").copyToImage());
    m_window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    m_window.setView(pictureView(m_window.getSize()));
}

void WindowShape::toggleFullscreen()
{
    m_preferences.toggleFullscreen();
    // The window is opened anew; the textures, the world and everything else stay as they are.
    m_window.create(m_preferences.windowMode(), "Quarantide", m_preferences.windowStyle(),
                    m_preferences.windowContext());
    prepare();
}

void WindowShape::resized()
{
    const sf::Vector2u size = m_window.getSize();
    m_window.setView(pictureView(size));
    m_preferences.resized(size);
}
