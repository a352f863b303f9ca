#include "audio/MusicPlayer.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/RegularFile.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include <stdexcept>

MusicPlayer::MusicPlayer(SoundOutput output)
{
    if (output == SoundOutput::Device)
        m_music.emplace();
}

void MusicPlayer::play(const std::string& name)
{
    // Without a sound device the track is still read, so that a bad file ends the game alike.
    const std::string path = MusicDirectory + name;
    if (!isRegularFile(path) || !(m_music ? m_music->openFromFile(path) : sf::InputSoundFile().openFromFile(path)))
        throw std::runtime_error("Music " + name + " could not be loaded.");
    if (!m_music)
        return;
    m_music->setVolume(m_volume);
    m_music->setLoop(true);
    m_music->play();
}

void MusicPlayer::setVolume(float percent)
{
    m_volume = percent;
    if (m_music)
        m_music->setVolume(percent);
}
