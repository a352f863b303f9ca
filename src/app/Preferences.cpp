// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Preferences.hpp"

#include "render/MeaningColours.hpp"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <algorithm>

namespace
{
/// How long a changed volume shows on the screen, in fixed steps: a second and a half.
constexpr unsigned VolumeNoteSteps = 90;
} // namespace

Preferences::Preferences(const StartOptions& options)
    : m_settingsFile(Settings::playerFile()), m_settings(Settings::load(m_settingsFile)),
      m_fullscreen(options.fullscreen || m_settings.fullscreen),
      m_antialiasing(options.antialiasing.value_or(m_settings.antialiasing)), m_muted(m_settings.muted)
{
}

sf::VideoMode Preferences::windowMode() const
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    if (m_fullscreen)
        return desktop;
    // A window kept from a larger screen (or written by hand) opens no larger than this one: a
    // huge window would only cost memory for pixels nobody sees.
    return sf::VideoMode(std::min(m_settings.windowWidth, desktop.width),
                         std::min(m_settings.windowHeight, desktop.height), 32);
}

std::uint32_t Preferences::windowStyle() const
{
    return m_fullscreen ? sf::Style::Fullscreen : sf::Style::Titlebar | sf::Style::Close | sf::Style::Resize;
}

sf::ContextSettings Preferences::windowContext() const
{
    return sf::ContextSettings(0, 0, m_antialiasing, 2, 0);
}

void Preferences::applySound(SoundPlayer& sounds, MusicPlayer& music) const
{
    if (m_muted)
        sf::Listener::setGlobalVolume(0.f);
    sounds.setVolume(static_cast<float>(m_settings.effectsVolume));
    music.setVolume(static_cast<float>(m_settings.musicVolume));
}

void Preferences::toggleFullscreen()
{
    m_fullscreen = !m_fullscreen;
    m_settings.fullscreen = m_fullscreen;
    save();
}

void Preferences::resized(sf::Vector2u size)
{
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
    save();
}

void Preferences::toggleMute()
{
    m_muted = !m_muted;
    sf::Listener::setGlobalVolume(m_muted ? 0.f : 100.f);
    m_settings.muted = m_muted;
    save();
}

void Preferences::changeVolume(Volume volume, int steps, SoundPlayer& sounds, MusicPlayer& music,
                               const std::string& muteKeys)
{
    int& percent = volume == Volume::Music ? m_settings.musicVolume : m_settings.effectsVolume;
    percent = std::clamp(percent + steps * Settings::VolumeStep, 0, Settings::MaxVolume);
    if (volume == Volume::Music)
        music.setVolume(static_cast<float>(percent));
    else
        sounds.setVolume(static_cast<float>(percent));
    m_volumeNote = std::string(volume == Volume::Music ? "Music" : "Effects") + " volume " + std::to_string(percent) +
                   "%" + (m_muted ? " (muted: " + muteKeys + ")" : "");
    m_volumeNoteSteps = VolumeNoteSteps;
    save();
}

void Preferences::keepSpeed(unsigned speed)
{
    m_settings.speed = speed;
    save();
}

void Preferences::cyclePalette()
{
    m_settings.palette = nextPalette(m_settings.palette);
    m_volumeNote = std::string("Palette ") + meaningColours(m_settings.palette).name;
    m_volumeNoteSteps = VolumeNoteSteps;
    save();
}

void Preferences::countStep()
{
    if (m_volumeNoteSteps > 0)
        --m_volumeNoteSteps;
}

std::optional<std::string> Preferences::volumeNote() const
{
    if (m_volumeNoteSteps == 0)
        return std::nullopt;
    return m_volumeNote;
}

void Preferences::save()
{
    m_settings.save(m_settingsFile);
}
