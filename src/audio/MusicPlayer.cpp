#include "audio/MusicPlayer.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/RegularFile.hpp"

#include <stdexcept>

void MusicPlayer::play(const std::string& name)
{
    const std::string path = MusicDirectory + name;
    if (!isRegularFile(path) || !m_music.openFromFile(path))
        throw std::runtime_error("Music " + name + " could not be loaded.");
    m_music.setLoop(true);
    m_music.play();
}
