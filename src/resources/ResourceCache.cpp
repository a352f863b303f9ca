// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/ResourceCache.hpp"

#include "files/PrintableText.hpp"
#include "files/RegularFile.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundFileCheck.hpp"

#include <cstdint>
#include <limits>

namespace
{
/// The failure of a resource that cannot be read from path.
ResourceLoadingException loadingFailure(const std::string& path)
{
    return ResourceLoadingException("Failed to load resource \"[FromFile] " + printableText(path) + "\"");
}
} // namespace

template <typename Resource> Resource& ResourceCache::acquire(Store<Resource>& store, const std::string& path)
{
    // Two requests name the same resource exactly when their paths are equal.
    if (auto found = store.find(path); found != store.end())
        return *found->second;

    auto resource = std::make_unique<Resource>();
    if (!isRegularFile(path) || !resource->loadFromFile(path))
        throw loadingFailure(path);
    return *store.emplace(path, std::move(resource)).first->second;
}

sf::Texture& ResourceCache::getTexture(const std::string& name)
{
    return acquire(m_textures, TextureDirectory + name);
}

sf::Font& ResourceCache::getFont(const std::string& name)
{
    return acquire(m_fonts, FontDirectory + name);
}

sf::SoundBuffer& ResourceCache::getSoundBuffer(const std::string& name)
{
    return acquire(m_soundBuffers, SoundDirectory + name);
}

void ResourceCache::checkSoundFile(const std::string& name)
{
    // Decoding the file's samples asks nothing of the sound device.
    const std::string path = SoundDirectory + name;
    if (m_checkedSounds.count(path) > 0)
        return;
    if (!decodesAsSound(path, std::numeric_limits<std::uint64_t>::max()))
        throw loadingFailure(path);
    m_checkedSounds.insert(path);
}
