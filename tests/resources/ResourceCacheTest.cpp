// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/ResourceCache.hpp"

#include "support/GameDirectory.hpp"
#include "support/NamedPipe.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace
{
// The folders are made first because SFML does not create them when saving. A failed assertion
// here ends only this helper, not the test that called it.
void writeImage(const std::string& path, unsigned width, unsigned height)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sf::Image image;
    image.create(width, height, sf::Color::Red);
    ASSERT_TRUE(image.saveToFile(path));
}

// Writes a sine tone in one channel, so the sample count read back equals the number asked for;
// 4410 samples last a tenth of a second. The path must end in a sound extension such as .wav, from
// which SFML chooses the format to write.
void writeSound(const std::string& path, std::size_t samples)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<sf::Int16> data(samples);
    for (std::size_t i = 0; i < samples; ++i)
        data[i] = static_cast<sf::Int16>(8000 * std::sin(static_cast<float>(i) * 0.05f));
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(data.data(), data.size(), 1, 44100));
    ASSERT_TRUE(buffer.saveToFile(path));
}

/// The bytes of a file.
std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on systems that translate line ends.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// An empty working directory in which each test writes the asset files it needs.
struct ResourceCacheTest : ::testing::Test
{
    // Declared before the cache, so the folder is set up first and outlives it.
    GameDirectory directory{GameDirectory::defaultMap(), GameDirectory::Assets::None};
    ResourceCache cache;
};
} // namespace

TEST_F(ResourceCacheTest, LoadsAFileOnceAndHandsOutTheSameObject)
{
    writeImage("assets/textures/turret.png", 20, 20);
    // Held as a reference, so that later requests can be compared with it by address.
    sf::Texture& first = cache.getTexture("turret.png");

    // Neither a changed nor a deleted file is read again.
    writeImage("assets/textures/turret.png", 40, 10);
    EXPECT_EQ(&cache.getTexture("turret.png"), &first);
    std::filesystem::remove("assets/textures/turret.png");
    sf::Texture& again = cache.getTexture("turret.png");
    EXPECT_EQ(&again, &first);
    // The address alone would not reveal a file reloaded into the same object; the size, still 20
    // x 20 and not 40 x 10, does.
    EXPECT_EQ(again.getSize(), sf::Vector2u(20, 20));
}

TEST_F(ResourceCacheTest, EarlyReferencesStayValidAsTheCacheGrows)
{
    writeImage("assets/textures/particle.png", 8, 8);
    const sf::Texture& particle = cache.getTexture("particle.png");
    // Enough additions to make a container that moves its elements as it grows give itself away
    // through a changed address.
    for (int i = 0; i < 40; ++i)
    {
        const std::string name = "extra" + std::to_string(i) + ".png";
        writeImage("assets/textures/" + name, 2, 2);
        cache.getTexture(name);
    }
    EXPECT_EQ(&cache.getTexture("particle.png"), &particle);
    EXPECT_EQ(particle.getSize(), sf::Vector2u(8, 8));
}

TEST_F(ResourceCacheTest, KeepsTypesAndDirectoriesApart)
{
    // A sound file that happens to carry an image's name is a different resource.
    writeImage("assets/textures/floor.png", 30, 30);
    writeSound("assets/sounds/floor.png.wav", 4410);
    // Saved as .wav first, since the extension decides the format on writing, then renamed to the
    // name the image has.
    std::filesystem::rename("assets/sounds/floor.png.wav", "assets/sounds/floor.png");

    const sf::Texture& texture = cache.getTexture("floor.png");
    const sf::SoundBuffer& sound = cache.getSoundBuffer("floor.png");
    EXPECT_EQ(texture.getSize(), sf::Vector2u(30, 30));
    EXPECT_EQ(sound.getSampleCount(), 4410u);
    // The name is already cached as a texture and as a sound, yet the font request has to look in
    // the font folder, where there is no such file.
    EXPECT_THROW(cache.getFont("floor.png"), ResourceLoadingException);
}

TEST_F(ResourceCacheTest, AFileThatCannotBeLoadedThrowsWithItsPath)
{
    struct Case
    {
        std::function<void()> load; ///< The request
        const char* message;        ///< The exception's text
    };
    // None of these files has been written, so each request fails. The message must name the
    // folder of the type asked for as well as the file.
    const Case cases[] = {
        {[this] { cache.getTexture("floor.png"); }, "Failed to load resource \"[FromFile] assets/textures/floor.png\""},
        {[this] { cache.getFont("sansation.ttf"); },
         "Failed to load resource \"[FromFile] assets/fonts/sansation.ttf\""},
        {[this] { cache.getSoundBuffer("zombie-hit.wav"); },
         "Failed to load resource \"[FromFile] assets/sounds/zombie-hit.wav\""},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.load();
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.message;
        }
        catch (const ResourceLoadingException& error)
        {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }

    // A file that exists but is not an image fails the same way, and a later good file still loads.
    std::filesystem::create_directories("assets/textures");
    std::ofstream("assets/textures/block.png") << "not an image";
    EXPECT_THROW(cache.getTexture("block.png"), ResourceLoadingException);
    writeImage("assets/textures/block.png", 30, 30);
    // The failed request must leave nothing behind under this name, or the good file would never
    // be reached.
    EXPECT_EQ(cache.getTexture("block.png").getSize(), sf::Vector2u(30, 30));
}

TEST_F(ResourceCacheTest, OnlyRegularFilesAreLoaded)
{
    // Folders and pipes in place of asset files, each with a good file behind it: never read (some
    // readers, given a folder or a pipe, wait or read on for ever), each refused with its path.
    namespace fs = std::filesystem;
    // Makes turret.png a folder that holds a good image of the same name.
    writeImage("assets/textures/turret.png/turret.png", 20, 20);
    fs::create_directories("assets/fonts/sansation.ttf");
    // A real font is copied from the source tree, as the helpers here can only make images and
    // sounds.
    fs::copy_file(GameDirectory::sourceDir() / "assets/fonts/sansation.ttf",
                  "assets/fonts/sansation.ttf/sansation.ttf");
    writeSound("assets/sounds/zombie-hit.wav/zombie-hit.wav", 4410);
    writeImage("spare/good.png", 20, 20);
    // The pipe is given the bytes of a valid image, so a refusal cannot be put down to bad
    // content. The good file must be written before its bytes are taken.
    const NamedPipe imagePipe("assets/textures/floor.png", readFile("spare/good.png"));
    writeSound("spare/good.wav", 4410);
    const NamedPipe soundPipe("assets/sounds/zombie-attack.wav", readFile("spare/good.wav"));
    // A link's relative target is resolved from the link's own folder, so this leads to the folder
    // assets/textures/turret.png.
    fs::create_symlink("turret.png", "assets/textures/linked-folder.png");

    struct Case
    {
        std::function<void()> load; ///< The request
        const char* path;           ///< The file's path, as the exception names it
    };
    // checkSoundFile() gets the same folder and pipe as getSoundBuffer() and must refuse them with
    // the same message.
    const Case cases[] = {
        {[this] { cache.getTexture("turret.png"); }, "assets/textures/turret.png"},
        {[this] { cache.getFont("sansation.ttf"); }, "assets/fonts/sansation.ttf"},
        {[this] { cache.getSoundBuffer("zombie-hit.wav"); }, "assets/sounds/zombie-hit.wav"},
        {[this] { cache.getTexture("floor.png"); }, "assets/textures/floor.png"},
        {[this] { cache.getSoundBuffer("zombie-attack.wav"); }, "assets/sounds/zombie-attack.wav"},
        {[this] { cache.checkSoundFile("zombie-hit.wav"); }, "assets/sounds/zombie-hit.wav"},
        {[this] { cache.checkSoundFile("zombie-attack.wav"); }, "assets/sounds/zombie-attack.wav"},
        {[this] { cache.getTexture("linked-folder.png"); }, "assets/textures/linked-folder.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        try
        {
            c.load();
            ADD_FAILURE() << "loaded";
        }
        catch (const ResourceLoadingException& error)
        {
            // One side is a std::string, so the texts are compared and not their addresses.
            EXPECT_EQ(error.what(), "Failed to load resource \"[FromFile] " + std::string(c.path) + "\"");
        }
    }

    // A link to a good file is that file.
    fs::rename("spare/good.png", "assets/textures/good.png");
    fs::create_symlink("good.png", "assets/textures/linked.png");
    // The counterpart of linked-folder.png: what counts is the kind of file the link leads to, so
    // links as such must not be refused.
    EXPECT_EQ(cache.getTexture("linked.png").getSize(), sf::Vector2u(20, 20));
}
