// SPDX-License-Identifier: GPL-3.0-or-later

// The real game played for a few seconds where the sound device cannot keep up: there is none,
// or more effects start at once than it has voices. Either way the game plays on, quits on Escape
// with status 0, and writes only a few lines to its standard error stream: SFML reports every
// call a failing device refuses, from the music's thread as well as the main thread, and unchecked
// those reports flood the stream and can crash the game.

#include "e2e/EverythingHappensMap.hpp"
#include "support/EnvironmentVariable.hpp"
#include "support/GameDirectory.hpp"
#include "support/PackedMap.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string SilentLine = "No audio device: playing without sound.\n";

/// Times the text occurs in the output.
std::size_t occurrences(const std::string& output, const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++count;
    return count;
}

/// One way the sound device falls short.
struct Shortfall
{
    const char* name;   ///< The test case's name
    const char* driver; ///< OpenAL's driver: none of that name, or the null device
    std::string map;    ///< The map played: on a packed one, more turrets fire at once than the device has voices
    bool silent;        ///< The game plays without sound
};

class SoundDevice : public ::testing::TestWithParam<Shortfall>
{
};
} // namespace

TEST_P(SoundDevice, PlaysOnQuitsOnEscapeAndSaysLittle)
{
    const Shortfall& shortfall = GetParam();
    const EnvironmentVariable driver("ALSOFT_DRIVERS", shortfall.driver);
    GameDirectory directory(shortfall.map);
    PlayedGame game;

    // Three seconds of play, with shots, hits and explosions all through, record the first
    // timeline entry, unless the game has ended by then (and its end screen takes Escape once
    // its buttons are lit).
    ASSERT_TRUE(game.startsPlay());
    ASSERT_TRUE(game.waitFor(
        [](const sf::Image& image)
        {
            return entryRecorded(image, 1) ||
                   ((besideTheMapIs(image, GameOverOverBlack) || besideTheMapIs(image, VictoryOverBlack)) &&
                    endButtonsAre(image, EndButtonLit));
        },
        sf::seconds(60)))
        << "no three seconds of play\n"
        << game.errorOutput().substr(0, 4096);

    ASSERT_TRUE(game.quits());
    const std::string output = game.errorOutput();
    // A flood is shown by its start.
    const std::string shown = output.substr(0, 4096);
    EXPECT_LT(output.size(), 4096u) << shown;
    EXPECT_EQ(occurrences(output, SilentLine), shortfall.silent ? 1u : 0u) << shown;
    EXPECT_EQ(output.find("OpenAL"), std::string::npos) << "the sound device refused calls\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(, SoundDevice,
                         ::testing::Values(Shortfall{"NoDevice", "no-such-driver", EverythingHappensMap, true},
                                           Shortfall{"MoreEffectsThanVoices", "null", packedMap(TurretSite, 40),
                                                     false}),
                         [](const ::testing::TestParamInfo<Shortfall>& info) { return info.param.name; });
