#pragma once

#include <SFML/Audio/Music.hpp>

#include <string>

/// Streams the background track, looping, for the whole run.
class MusicPlayer
{
public:
    /// Opens, loops and starts the track from "assets/music/";
    /// throws std::runtime_error("Music <name> could not be loaded.") when it cannot.
    void play(const std::string& name);

    /// The streamed track.
    const sf::Music& music() const { return m_music; }

private:
    sf::Music m_music; ///< The streamed track
};
