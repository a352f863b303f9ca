#pragma once

#include "sim/Entity.hpp"
#include "sim/Random.hpp"
#include "sim/SoundEffects.hpp"
#include "sim/WorldRenderer.hpp"

#include <SFML/System/Time.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// Stands in for the Renderer's particle system and for the sound player when the game runs
/// without a window or a sound device.
///
/// Emitters are kept the way the real particle system keeps them: a trail stays until its
/// connection is disconnected (the remover erases its slot), a burst for 0.1 s. Every update
/// releases rate x dt particles with the carried fraction, reads the followed entity for each
/// trail particle and draws one random direction for each burst particle, as the real ones do,
/// and particles live for one second. Sounds queue as in the sound player and finish after the
/// length of their file, measured in played time only.
class HeadlessPresentation : public WorldRenderer, public SoundEffects
{
public:
    /// A particle emitter still attached.
    struct Emitter
    {
        const Entity* followed = nullptr;             ///< Entity a trail follows, null for a burst
        float rate = 0.f;                             ///< Particles per second
        float carried = 0.f;                          ///< Fraction of a particle owed
        bool timed = false;                           ///< Removed by time (a burst), not by connection
        sf::Time timeLeft;                            ///< Time left, for a burst
        std::shared_ptr<Connection::Remover> remover; ///< Erases this slot; the trail's connection watches it
    };

    /// A sound effect started and not yet dropped.
    struct QueuedSound
    {
        std::string name; ///< File name
        sf::Time left;    ///< Playing time left; stopped at zero
    };

    HeadlessPresentation() = default;

    // The removers handed out refer to this object.
    HeadlessPresentation(const HeadlessPresentation&) = delete;
    HeadlessPresentation& operator=(const HeadlessPresentation&) = delete;

    /// Reads the length of every sound effect the game plays from the WAV files in the directory.
    /// Returns false when one of them cannot be read.
    bool loadSoundLengths(const std::string& directory)
    {
        static const char* const names[] = {"turret-shoot.wav",  "zombie-hit.wav",     "zombie-attack.wav",
                                            "zombie-turret.wav", "turret-destroy.wav", "mine-destroy.wav"};
        for (const char* name : names)
        {
            const sf::Time length = wavLength(directory + "/" + name);
            if (length <= sf::Time::Zero)
                return false;
            soundLengths[name] = length;
        }
        return true;
    }

    sf::Vector2u targetSize() const override { return {1024, 768}; }
    void drawTileMap(const TileMap&) override {}
    void drawEntity(const Entity&, const char*) override {}
    void drawGold(unsigned, sf::Vector2f) override {}
    void drawJumpCost(unsigned, sf::Vector2f) override {}
    void drawParticles() override {}

    void attachTrail(Entity& entity) override
    {
        Emitter& slot = addEmitter(&entity, 50.f, false, sf::Time::Zero);
        entity.trail = Connection(slot.remover);
        ++trailsAttached;
    }

    void emitEffect(EffectType type, float, float) override
    {
        const float rate = type == Impact ? 100.f : type == Explosion ? 600.f : 300.f;
        addEmitter(nullptr, rate, true, sf::seconds(0.1f));
        ++effectsEmitted;
    }

    void play(const std::string& name) override
    {
        const auto length = soundLengths.find(name);
        sounds.push_back({name, length != soundLengths.end() ? length->second : sf::seconds(1.f)});
        ++soundsStarted;
    }

    void removeStopped() override
    {
        // Only from the front, like the real queue: a long sound there keeps the later ones.
        while (!sounds.empty() && sounds.front().left <= sf::Time::Zero)
            sounds.pop_front();
    }

    /// Lets the queued sounds play on for dt of real time.
    void playFor(sf::Time dt)
    {
        for (QueuedSound& sound : sounds)
            sound.left -= dt;
    }

    /// Emits, ages and drops particles and retires bursts, in the real particle system's order.
    void updateParticles(sf::Time dt)
    {
        for (auto slot = emitters.begin(); slot != emitters.end();)
        {
            slot->carried += slot->rate * dt.asSeconds();
            const auto count = static_cast<unsigned>(slot->carried);
            slot->carried -= static_cast<float>(count);
            for (unsigned i = 0; i < count; ++i)
            {
                if (slot->followed)
                    followedX += slot->followed->position.x; // read like the real trail does
                else
                    randomUniform(-180.f, 180.f); // the real burst draws one direction per particle
                particleAges.push_back(sf::Time::Zero);
            }
            if (slot->timed)
            {
                slot->timeLeft -= dt;
                if (slot->timeLeft <= sf::Time::Zero)
                {
                    slot = emitters.erase(slot);
                    continue;
                }
            }
            ++slot;
        }

        std::size_t kept = 0;
        for (sf::Time age : particleAges)
        {
            age += dt;
            if (age < sf::seconds(1.f))
                particleAges[kept++] = age;
        }
        particleAges.resize(kept);
    }

    /// Number of trail emitters still attached.
    std::size_t trailCount() const
    {
        std::size_t count = 0;
        for (const Emitter& emitter : emitters)
            count += emitter.followed ? 1 : 0;
        return count;
    }

    /// Length of a PCM WAV file, or zero when it cannot be read.
    static sf::Time wavLength(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        char riff[12];
        if (!file.read(riff, sizeof riff) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE")
            return sf::Time::Zero;
        std::uint32_t byteRate = 0;
        char header[8];
        while (file.read(header, sizeof header))
        {
            const std::uint32_t size = littleEndian(header + 4);
            const std::string id(header, 4);
            if (id == "fmt ")
            {
                std::vector<char> format(size);
                if (size < 12 || !file.read(format.data(), size))
                    return sf::Time::Zero;
                byteRate = littleEndian(format.data() + 8);
            }
            else if (id == "data")
            {
                if (byteRate == 0)
                    return sf::Time::Zero;
                return sf::microseconds(static_cast<sf::Int64>(size) * 1000000 / byteRate);
            }
            else
            {
                file.seekg(size + (size & 1), std::ios::cur);
            }
        }
        return sf::Time::Zero;
    }

    std::list<Emitter> emitters;                  ///< Attached emitters, in the order added
    std::vector<sf::Time> particleAges;           ///< Age of every living particle
    std::deque<QueuedSound> sounds;               ///< Sounds started and not yet dropped, oldest first
    std::map<std::string, sf::Time> soundLengths; ///< Length of each sound effect by file name
    std::size_t trailsAttached = 0;               ///< Trails attached so far
    std::size_t effectsEmitted = 0;               ///< Bursts asked for so far
    std::size_t soundsStarted = 0;                ///< Sounds started so far
    float followedX = 0.f;                        ///< Sum of positions read by trails, so the reads stay

private:
    Emitter& addEmitter(const Entity* followed, float rate, bool timed, sf::Time timeLeft)
    {
        emitters.push_back({followed, rate, 0.f, timed, timeLeft, nullptr});
        const auto slot = std::prev(emitters.end());
        if (!timed)
            slot->remover = std::make_shared<Connection::Remover>([this, slot] { emitters.erase(slot); });
        return *slot;
    }

    static std::uint32_t littleEndian(const char* bytes)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
};
