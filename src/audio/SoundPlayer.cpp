#include "audio/SoundPlayer.hpp"

#include "resources/ResourceCache.hpp"

SoundPlayer::SoundPlayer(ResourceCache& cache) : m_cache(cache) {}

void SoundPlayer::play(const std::string& name)
{
    const sf::SoundBuffer& buffer = m_cache.getSoundBuffer(name);
    m_playingSounds.emplace_back(buffer);
    m_playingSounds.back().play();
    ++m_startedCount;
}

void SoundPlayer::removeStopped()
{
    // Only from the front: a long effect still playing there keeps everything behind it.
    while (!m_playingSounds.empty() && m_playingSounds.front().getStatus() == sf::Sound::Stopped)
        m_playingSounds.pop_front();
}
