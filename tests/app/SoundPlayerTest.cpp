/*
 * Runs the effect queue and the music player on short tones that the tests write to disk
 * themselves, and checks overlap, removal order, looping and the errors for absent files. A tone
 * has to be written before it is played, because the fixture starts with no assets. The queue
 * tests depend on real playback time, so they poll the sound status with a time limit.
 */
#include "audio/SoundPlayer.hpp"
#include "audio/MusicPlayer.hpp"
#include "resources/ResourceCache.hpp"

#include "support/GameDirectory.hpp"

#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
// Returns void because ASSERT_TRUE needs it; a failed assertion leaves only this helper, and the
// calling test goes on.
void writeTone(const std::string& name, float seconds)
{
    std::filesystem::create_directories("assets/sounds");
    // One channel at 44100 samples a second: 0.5 seconds gives 22050 samples.
    const auto samples = static_cast<std::size_t>(44100 * seconds);
    std::vector<sf::Int16> data(samples, 1000);
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(data.data(), data.size(), 1, 44100));
    ASSERT_TRUE(buffer.saveToFile("assets/sounds/" + name));
}

/// Waits (at most a few seconds) until every sound in the queue but the first has finished.
void waitForAllButFront(const SoundPlayer& player)
{
    // 300 rounds of 10 ms give about 3 seconds. Running out of time is not reported, so the caller
    // has to check the status itself.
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
    // Declared before the player, which is built from it and must be destroyed first.
    ResourceCache cache;
    SoundPlayer player{cache};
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
    // Must stop the test on failure, since index 3 is read below.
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

TEST_F(SoundPlayerTest, MusicThatCannotBeOpenedNamesTheTrack)
{
    MusicPlayer music;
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
    // writeTone writes only to the sounds directory, so the track is moved; rename needs the
    // target directory to exist already.
    std::filesystem::rename("assets/sounds/tone.wav", "assets/music/tone.wav");
    MusicPlayer music;
    music.play("tone.wav");
    EXPECT_TRUE(music.music().getLoop());
    EXPECT_EQ(music.music().getStatus(), sf::Music::Playing);
}
