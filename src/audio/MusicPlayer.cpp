#include "audio/MusicPlayer.hpp"

#include "resources/AssetPaths.hpp"

#include <stdexcept>

void MusicPlayer::play(const std::string& name)
{
    if (!m_music.openFromFile(MusicDirectory + name))
        throw std::runtime_error("Music " + name + " could not be loaded.");
    m_music.setLoop(true);
    m_music.play();
}
