// SPDX-License-Identifier: GPL-3.0-or-later

// The Application's screen and the player's settings: the window in fullscreen or not, the
// picture fitted to the window's size, the volumes, and the settings file that keeps them.

#include "app/Application.hpp"

#include "app/PictureView.hpp"
#include "platform/WindowIcon.hpp"
#include "sim/GameSpeed.hpp"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>

namespace
{
/// How long a changed volume shows on the screen, in fixed steps: a second and a half.
constexpr unsigned VolumeNoteSteps = 90;
} // namespace

sf::VideoMode Application::windowMode() const
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    if (m_fullscreen)
        return desktop;
    // A window kept from a larger screen (or written by hand) opens no larger than this one: a
    // huge window would only cost memory for pixels nobody sees.
    return sf::VideoMode(std::min(m_settings.windowWidth, desktop.width),
                         std::min(m_settings.windowHeight, desktop.height), 32);
}

std::uint32_t Application::windowStyle() const
{
    return m_fullscreen ? sf::Style::Fullscreen : sf::Style::Titlebar | sf::Style::Close | sf::Style::Resize;
}

sf::ContextSettings Application::windowContext() const
{
    return sf::ContextSettings(0, 0, m_antialiasing, 2, 0);
}

void Application::prepareWindow()
{
    m_window.setKeyRepeatEnabled(false);
    m_window.setVerticalSyncEnabled(true);
    // The window's icon is the zombie of the game's own art, scaled down if it is large.
    const sf::Image icon = windowIcon(m_resources.getTexture("zombie.png").copyToImage());
    m_window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    m_window.setView(pictureView(m_window.getSize()));
}

void Application::toggleFullscreen()
{
    m_fullscreen = !m_fullscreen;
    // The window is opened anew; the textures, the world and everything else stay as they are.
    m_window.create(windowMode(), "Quarantide", windowStyle(), windowContext());
    prepareWindow();
    m_settings.fullscreen = m_fullscreen;
    saveSettings();
}

void Application::onResize()
{
    const sf::Vector2u size = m_window.getSize();
    m_window.setView(pictureView(size));
    // The screen's size is not the window's: leaving fullscreen goes back to the window as it was.
    if (m_fullscreen)
        return;
    // Nor is the size the game opened the window at, cut to a smaller screen: the size kept is
    // only one the player chose.
    const sf::VideoMode opened = windowMode();
    if (size.x == opened.width && size.y == opened.height)
        return;
    const unsigned width = std::clamp(size.x, Settings::MinWindowSide, Settings::MaxWindowSide);
    const unsigned height = std::clamp(size.y, Settings::MinWindowSide, Settings::MaxWindowSide);
    if (width == m_settings.windowWidth && height == m_settings.windowHeight)
        return;
    m_settings.windowWidth = width;
    m_settings.windowHeight = height;
    saveSettings();
}

void Application::cycleSpeed()
{
    m_speed = nextGameSpeed(m_speed);
    if (m_gameState == Playing)
        m_recorder.record({0, ReplayAction::Kind::Speed, 0, 0, 0, 0});
    // A watched game's speed changes are its own, not the player's.
    if (m_playback)
        return;
    m_settings.speed = m_speed;
    saveSettings();
}

void Application::toggleMute()
{
    m_muted = !m_muted;
    sf::Listener::setGlobalVolume(m_muted ? 0.f : 100.f);
    m_settings.muted = m_muted;
    saveSettings();
}

void Application::changeVolume(Volume volume, int steps)
{
    int& percent = volume == Volume::Music ? m_settings.musicVolume : m_settings.effectsVolume;
    percent = std::clamp(percent + steps * Settings::VolumeStep, 0, Settings::MaxVolume);
    if (volume == Volume::Music)
        m_music.setVolume(static_cast<float>(percent));
    else
        m_sounds.setVolume(static_cast<float>(percent));
    m_volumeNote = std::string(volume == Volume::Music ? "Music" : "Effects") + " volume " + std::to_string(percent) +
                   "%" + (m_muted ? " (muted: M)" : "");
    m_volumeNoteSteps = VolumeNoteSteps;
    saveSettings();
}

std::optional<std::string> Application::volumeNote() const
{
    if (m_volumeNoteSteps == 0)
        return std::nullopt;
    return m_volumeNote;
}

void Application::saveSettings()
{
    m_settings.save(m_settingsFile);
}
