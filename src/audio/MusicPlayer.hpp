#pragma once

#include "audio/SoundOutput.hpp"

#include <SFML/Audio/Music.hpp>

#include <optional>
#include <string>

/// Streams the background track, looping, for the whole run.
class MusicPlayer
{
public:
    /// Streams to the output; with silent output there is no stream at all.
    explicit MusicPlayer(SoundOutput output);

    /// Opens, loops and starts the track from "assets/music/" (with silent output it only reads
    /// the file); throws std::runtime_error("Music <path> could not be loaded.") when it cannot.
    void play(const std::string& name);

    /// The streamed track; none with silent output.
    const std::optional<sf::Music>& music() const { return m_music; }

private:
    std::optional<sf::Music> m_music; ///< The streamed track
};
