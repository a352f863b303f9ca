// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/SoundPlayer.hpp"
#include "audio/MusicPlayer.hpp"
#include "resources/ResourceCache.hpp"

#include "support/GameDirectory.hpp"
#include "support/NamedPipe.hpp"

#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
void writeTone(const std::string& name, float seconds)
{
    std::filesystem::create_directories("assets/sounds");
    const auto samples = static_cast<std::size_t>(44100 * seconds);
    std::vector<sf::Int16> data(samples, 1000);
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(data.data(), data.size(), 1, 44100));
    ASSERT_TRUE(buffer.saveToFile("assets/sounds/" + name));
}

/// Waits (at most a few seconds) until every sound in the queue but the first has finished.
void waitForAllButFront(const SoundPlayer& player)
{
    for (int i = 0; i < 300; ++i)
    {
        bool done = true;
        for (std::size_t k = 1; k < player.playingSounds().size(); ++k)
            done = done && player.playingSounds()[k].getStatus() == sf::Sound::Stopped;
        if (done)
            return;
        sf::sleep(sf::milliseconds(10));
    }
}

struct SoundPlayerTest : ::testing::Test
{
    GameDirectory directory{GameDirectory::defaultMap(), GameDirectory::Assets::None};
    ResourceCache cache;
    SoundPlayer player{cache, SoundOutput::Device};
};
} // namespace

TEST_F(SoundPlayerTest, EffectsOverlapAndAreRemovedOnlyFromTheFront)
{
    writeTone("long.wav", 1.f);
    writeTone("short.wav", 0.02f);

    // Two effects started in the same step both play.
    player.play("long.wav");
    player.play("short.wav");
    EXPECT_EQ(player.playingSounds().size(), 2u);
    player.play("short.wav");
    player.play("short.wav");
    ASSERT_EQ(player.playingSounds().size(), 4u);
    EXPECT_EQ(player.playingSounds().front().getStatus(), sf::Sound::Playing);

    // The long effect at the front keeps the three finished ones behind it.
    waitForAllButFront(player);
    ASSERT_EQ(player.playingSounds()[3].getStatus(), sf::Sound::Stopped);
    player.removeStopped();
    EXPECT_EQ(player.playingSounds().size(), 4u);

    // Once it ends, one call clears all four.
    for (int i = 0; i < 500 && player.playingSounds().front().getStatus() != sf::Sound::Stopped; ++i)
        sf::sleep(sf::milliseconds(10));
    player.removeStopped();
    EXPECT_TRUE(player.playingSounds().empty());
}

TEST_F(SoundPlayerTest, AMissingEffectThrowsAndQueuesNothing)
{
    EXPECT_THROW(player.play("zombie-hit.wav"), ResourceLoadingException);
    EXPECT_TRUE(player.playingSounds().empty());
}

TEST_F(SoundPlayerTest, MusicThatCannotBeOpenedNamesTheTrackByItsBareName)
{
    MusicPlayer music(SoundOutput::Device);
    try
    {
        music.play("music1.ogg");
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Music music1.ogg could not be loaded.");
    }
}

TEST_F(SoundPlayerTest, MusicLoopsFromItsDirectory)
{
    std::filesystem::create_directories("assets/music");
    writeTone("tone.wav", 0.5f);
    std::filesystem::rename("assets/sounds/tone.wav", "assets/music/tone.wav");
    MusicPlayer music(SoundOutput::Device);
    music.play("tone.wav");
    ASSERT_TRUE(music.music());
    EXPECT_TRUE(music.music()->getLoop());
    EXPECT_EQ(music.music()->getStatus(), sf::Music::Playing);
}

TEST_F(SoundPlayerTest, BeyondTheCapTheOldestEffectGivesUpItsVoice)
{
    // Long enough to be playing still, all of them, when the cap is reached.
    writeTone("first.wav", 5.f);
    writeTone("second.wav", 5.f);
    writeTone("rest.wav", 5.f);
    player.play("first.wav");
    player.play("second.wav");
    while (player.playingSounds().size() < MaxLiveSounds)
        player.play("rest.wav");
    EXPECT_EQ(player.playingSounds().front().getBuffer(), &cache.getSoundBuffer("first.wav"));

    // Each effect beyond the cap stops the oldest: the first, then the second.
    player.play("rest.wav");
    EXPECT_EQ(player.playingSounds().size(), MaxLiveSounds);
    EXPECT_EQ(player.playingSounds().front().getBuffer(), &cache.getSoundBuffer("second.wav"));
    player.play("rest.wav");
    EXPECT_EQ(player.playingSounds().size(), MaxLiveSounds);
    EXPECT_EQ(player.playingSounds().front().getBuffer(), &cache.getSoundBuffer("rest.wav"));

    // The newest plays on the freed voice, and every effect counts as started.
    EXPECT_EQ(player.playingSounds().back().getStatus(), sf::Sound::Playing);
    EXPECT_EQ(player.startedCount(), MaxLiveSounds + 2);
}

TEST_F(SoundPlayerTest, WithoutADeviceEffectsAreReadAndCountedButNotStarted)
{
    writeTone("zombie-hit.wav", 0.5f);
    SoundPlayer silent(cache, SoundOutput::Silent);
    silent.play("zombie-hit.wav");
    silent.play("zombie-hit.wav");
    silent.removeStopped();
    EXPECT_TRUE(silent.playingSounds().empty());
    EXPECT_EQ(silent.startedCount(), 2u);

    // A missing, unreadable or folder effect still ends the game as it would with a device, and
    // is not counted.
    std::ofstream("assets/sounds/garbled.wav") << "this is not what the name says\n";
    std::filesystem::create_directories("assets/sounds/folder.wav");
    for (const std::string name : {"missing.wav", "garbled.wav", "folder.wav"})
    {
        SCOPED_TRACE(name);
        try
        {
            silent.play(name);
            ADD_FAILURE() << "no exception";
        }
        catch (const ResourceLoadingException& error)
        {
            EXPECT_EQ(std::string(error.what()), "Failed to load resource \"[FromFile] assets/sounds/" + name + "\"");
        }
    }
    EXPECT_EQ(silent.startedCount(), 2u);
}

TEST_F(SoundPlayerTest, LoadingAnEffectGivesItsBufferOnlyWithADevice)
{
    writeTone("zombie-hit.wav", 0.1f);
    EXPECT_EQ(player.load("zombie-hit.wav"), &cache.getSoundBuffer("zombie-hit.wav"));

    ResourceCache silentCache;
    SoundPlayer silent(silentCache, SoundOutput::Silent);
    EXPECT_EQ(silent.load("zombie-hit.wav"), nullptr);
    std::ofstream("assets/sounds/garbled.wav") << "this is not what the name says\n";
    EXPECT_THROW(silent.load("garbled.wav"), ResourceLoadingException);
    EXPECT_THROW(player.load("garbled.wav"), ResourceLoadingException);
    // Loading plays nothing.
    EXPECT_EQ(player.startedCount(), 0u);
    EXPECT_EQ(silent.startedCount(), 0u);
}

TEST_F(SoundPlayerTest, MusicInAPipeIsRefusedUnread)
{
    // A pipe holding a good track: a reader that opened it would wait for its end for ever.
    writeTone("tone.wav", 0.1f);
    std::ostringstream track;
    track << std::ifstream("assets/sounds/tone.wav", std::ios::binary).rdbuf();
    std::filesystem::create_directories("assets/music");
    const NamedPipe pipe("assets/music/music1.ogg", track.str());
    MusicPlayer silent(SoundOutput::Silent);
    EXPECT_THROW(silent.play("music1.ogg"), std::runtime_error);
}

TEST_F(SoundPlayerTest, WithoutADeviceTheMusicIsReadButNotStreamed)
{
    MusicPlayer silent(SoundOutput::Silent);
    EXPECT_FALSE(silent.music());

    // A bad track still ends the game as it would with a device.
    for (const bool present : {false, true})
    {
        SCOPED_TRACE(present ? "unreadable track" : "missing track");
        if (present)
        {
            std::filesystem::create_directories("assets/music");
            std::ofstream("assets/music/music1.ogg") << "this is not what the name says\n";
        }
        try
        {
            silent.play("music1.ogg");
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Music music1.ogg could not be loaded.");
        }
    }

    // A good one is read and nothing more.
    std::filesystem::create_directories("assets/music");
    writeTone("tone.wav", 0.5f);
    std::filesystem::rename("assets/sounds/tone.wav", "assets/music/tone.wav");
    EXPECT_NO_THROW(silent.play("tone.wav"));
    EXPECT_FALSE(silent.music());
}
