// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/SoundPlayer.hpp"

#include "resources/ResourceCache.hpp"

SoundPlayer::SoundPlayer(ResourceCache& cache, SoundOutput output) : m_cache(cache), m_output(output) {}

const sf::SoundBuffer* SoundPlayer::load(const std::string& name)
{
    // Without a sound device no buffer is loaded and no sound made: SFML would report every call
    // it makes to the missing device. The file is still read, so that a bad one ends the game alike.
    if (m_output == SoundOutput::Silent)
    {
        m_cache.checkSoundFile(name);
        return nullptr;
    }
    return &m_cache.getSoundBuffer(name);
}

void SoundPlayer::play(const std::string& name)
{
    if (const sf::SoundBuffer* buffer = load(name))
    {
        // A sound beyond the device's voices would fail at every call; the oldest one is the
        // least missed, so it is stopped and its voice freed for the new one.
        if (m_playingSounds.size() >= MaxLiveSounds)
            m_playingSounds.pop_front();
        m_playingSounds.emplace_back(*buffer);
        m_playingSounds.back().setVolume(m_volume);
        m_playingSounds.back().play();
    }
    ++m_startedCount;
}

void SoundPlayer::removeStopped()
{
    // Only from the front: a long effect still playing there keeps everything behind it.
    while (!m_playingSounds.empty() && m_playingSounds.front().getStatus() == sf::Sound::Stopped)
        m_playingSounds.pop_front();
}

void SoundPlayer::setVolume(float percent)
{
    m_volume = percent;
    for (sf::Sound& sound : m_playingSounds)
        sound.setVolume(percent);
}
