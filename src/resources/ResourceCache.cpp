#include "resources/ResourceCache.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/RegularFile.hpp"

template <typename Resource> Resource& ResourceCache::acquire(Store<Resource>& store, const std::string& path)
{
    // Two requests name the same resource exactly when their paths are equal.
    if (auto found = store.find(path); found != store.end())
        return *found->second;

    auto resource = std::make_unique<Resource>();
    if (!isRegularFile(path) || !resource->loadFromFile(path))
        throw ResourceLoadingException("Failed to load resource \"[FromFile] " + path + "\"");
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
