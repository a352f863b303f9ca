#pragma once

#include "sim/SoundEffects.hpp"

#include <SFML/Audio/Sound.hpp>

#include <deque>
#include <string>

class ResourceCache;

/// Plays short sound effects by file name; any number may overlap.
class SoundPlayer : public SoundEffects
{
public:
    /// Takes its sound buffers from the cache.
    explicit SoundPlayer(ResourceCache& cache);

    /// Starts one more voice of the effect; loads the buffer on first use.
    void play(const std::string& name) override;

    /// Drops finished effects from the front of the queue, stopping at the first still playing.
    void removeStopped() override;

    /// Number of effects started since the player was made.
    std::size_t startedCount() const { return m_startedCount; }

    /// Effects started and not yet cleared, oldest first.
    const std::deque<sf::Sound>& playingSounds() const { return m_playingSounds; }

private:
    ResourceCache& m_cache;                ///< Source of the sound buffers
    std::deque<sf::Sound> m_playingSounds; ///< Never moves a sound once appended
    std::size_t m_startedCount = 0;        ///< Effects started so far
};
