// SPDX-License-Identifier: GPL-3.0-or-later

// The saved games among the replay reader's fuzzing seeds, put where the game keeps a map's game
// in play: the whole one is offered and continued to where it stopped; one of a newer version is
// refused and left alone; a damaged one, one played less far than its last action and one whose
// map has changed since are set aside. Each refusal is one line on the error stream.

#include "fuzz/ShortSoundsGameTest.hpp"
#include "replay/SavedGames.hpp"
#include "support/ApplicationDriver.hpp"
#include "support/CaseName.hpp"
#include "support/SampleFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
struct SavedSeed
{
    std::string name;
    std::string file; ///< The seed in tests/fuzz/replay-corpus
    bool changedMap;  ///< The map's file has changed since the game was saved
    bool offered;     ///< The title offers to continue it
    bool setAside;    ///< Renamed aside (else left where it is)
    std::string said; ///< Words of the one line on the error stream; empty for none
};

class SavedGameRegression : public ShortSoundsGameTest, public ::testing::WithParamInterface<SavedSeed>
{
};
} // namespace

TEST_P(SavedGameRegression, IsContinuedOrRefusedAsItDeserves)
{
    const SavedSeed& seed = GetParam();
    const std::filesystem::path map = directory.path() / "01-open-halls.txt";
    std::filesystem::copy_file(source / "maps" / "01-open-halls.txt", map);
    if (seed.changedMap)
    {
        // One floor tile becomes a wall: the same tiles but one.
        std::string text = fileBytes(map);
        text.replace(text.find(" 0 0 0 0 "), 3, " 1 ");
        std::ofstream(map, std::ios::trunc) << text;
    }
    const std::filesystem::path saved = SavedGames().fileOf("Open halls");
    std::filesystem::create_directories(saved.parent_path());
    std::filesystem::copy_file(source / "tests/fuzz/replay-corpus" / seed.file, saved);

    testing::internal::CaptureStderr();
    Application app(map.string());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.keeper().offered().has_value(), seed.offered);
    if (seed.said.empty())
        EXPECT_EQ(said.find("saved game"), std::string::npos) << said;
    else
        EXPECT_NE(said.find(seed.said), std::string::npos) << said;
    std::filesystem::path aside = saved;
    aside += SavedGames::SetAsideExtension;
    EXPECT_EQ(std::filesystem::exists(aside), seed.setAside);
    EXPECT_EQ(std::filesystem::exists(saved), !seed.setAside);

    EXPECT_EQ(app.apply(Command::of(Command::Kind::Continue)), seed.offered);
    if (seed.offered)
    {
        EXPECT_EQ(app.gameState(), Playing);
        EXPECT_TRUE(app.session().paused());
        EXPECT_EQ(app.session().commandLog().steps(), *app.keeper().offered()->playedSteps);
        EXPECT_EQ(app.tickCount(), app.keeper().offered()->result.steps);
        EXPECT_EQ(app.world().state.counters.barricadesPlaced, 2);
    }
    else
    {
        EXPECT_EQ(app.gameState(), Title);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SavedGameRegression,
    ::testing::Values(
        SavedSeed{"InPlay", "open-halls-saved-in-play.qrp", false, true, false, ""},
        SavedSeed{"NewerVersion", "refused-saved-newer-version.qrp", false, false, false, "newer version of the game"},
        SavedSeed{"Damaged", "refused-saved-damaged.qrp", false, false, true, "cut short"},
        SavedSeed{"PlayedBeforeItsLastAction", "refused-saved-played-before-last-action.qrp", false, false, true,
                  "played less far"},
        SavedSeed{"MapChangedSince", "open-halls-saved-in-play.qrp", true, false, true, "its map has changed since"}),
    CaseName());
