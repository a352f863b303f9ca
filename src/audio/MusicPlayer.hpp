// SPDX-License-Identifier: GPL-3.0-or-later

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
    /// the file); throws std::runtime_error("Music <name> could not be loaded.") when it cannot.
    void play(const std::string& name);

    /// Sets the music's volume in percent (100 is full), now or for the track to come.
    void setVolume(float percent);

    /// The music's volume in percent.
    float volume() const { return m_volume; }

    /// The streamed track; none with silent output.
    const std::optional<sf::Music>& music() const { return m_music; }

private:
    std::optional<sf::Music> m_music; ///< The streamed track
    float m_volume = 100.f;           ///< Volume of the track, in percent
};
