// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audio/SoundOutput.hpp"
#include "sim/SoundEffects.hpp"

#include <SFML/Audio/Sound.hpp>

#include <cstddef>
#include <deque>
#include <string>

class ResourceCache;

/// Most effects alive at once. The sound device has 256 voices, one of them streaming the music;
/// past this many, a new effect takes the voice of the oldest.
constexpr std::size_t MaxLiveSounds = 200;

/// Plays short sound effects by file name; up to MaxLiveSounds of them may overlap.
class SoundPlayer : public SoundEffects
{
public:
    /// Takes its sound buffers from the cache; plays nothing when the output is silent.
    SoundPlayer(ResourceCache& cache, SoundOutput output);

    /// Reads the effect's file as play will: its buffer for the sound device, or, when the output
    /// is silent, only a check that the file decodes. Throws as the cache does for a bad file;
    /// gives the buffer, or nothing without a device.
    const sf::SoundBuffer* load(const std::string& name);

    /// Starts one more voice of the effect, loading the buffer on first use; at MaxLiveSounds
    /// the oldest effect is stopped first. Silent output only checks that the file can be read.
    void play(const std::string& name) override;

    /// Drops finished effects from the front of the queue, stopping at the first still playing.
    void removeStopped() override;

    /// Sets the volume of the effects playing and of those to come, in percent (100 is full).
    void setVolume(float percent);

    /// The effects' volume in percent.
    float volume() const { return m_volume; }

    /// Where the effects go.
    SoundOutput output() const { return m_output; }

    /// Number of effects started since the player was made, heard or not.
    std::size_t startedCount() const { return m_startedCount; }

    /// Effects started and not yet cleared, oldest first.
    const std::deque<sf::Sound>& playingSounds() const { return m_playingSounds; }

private:
    ResourceCache& m_cache;                ///< Source of the sound buffers
    SoundOutput m_output;                  ///< Where the effects go
    std::deque<sf::Sound> m_playingSounds; ///< Never moves a sound once appended
    std::size_t m_startedCount = 0;        ///< Effects started so far
    float m_volume = 100.f;                ///< Volume of every effect, in percent
};
