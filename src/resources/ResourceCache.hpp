// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resources/ResourceLoadingException.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

/// Load-once store of every texture, font and sound buffer, keyed by the file's path.
///
/// Each resource is read from disk the first time it is asked for and kept until the cache
/// is destroyed, so references handed out stay valid for the whole run.
class ResourceCache
{
public:
    /// Texture from "assets/textures/" + name.
    sf::Texture& getTexture(const std::string& name);

    /// Font from "assets/fonts/" + name.
    sf::Font& getFont(const std::string& name);

    /// Sound buffer from "assets/sounds/" + name.
    sf::SoundBuffer& getSoundBuffer(const std::string& name);

    /// Checks that "assets/sounds/" + name is a readable sound file, without making a buffer for
    /// the sound device; throws as getSoundBuffer would. Each file is read once.
    void checkSoundFile(const std::string& name);

private:
    /// The resources of one type, by path.
    template <typename Resource> using Store = std::map<std::string, std::unique_ptr<Resource>, std::less<>>;

    template <typename Resource> static Resource& acquire(Store<Resource>& store, const std::string& path);

    Store<sf::Texture> m_textures;         ///< Loaded textures
    Store<sf::Font> m_fonts;               ///< Loaded fonts
    Store<sf::SoundBuffer> m_soundBuffers; ///< Loaded sound buffers
    std::set<std::string> m_checkedSounds; ///< Paths of the sound files found readable
};
