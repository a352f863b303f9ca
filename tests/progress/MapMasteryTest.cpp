// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/MapCatalog.hpp"

#include "support/GameDirectory.hpp"
#include "support/LookAheadExpert.hpp"
#include "support/NoJumpDefences.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>

// Every shipped map played without a window by scripted players: the strong defences that never
// jump, and the expert who looks ahead and jumps back. The teaching maps are won without the time
// machine. From the third map on, each map's table is a run of consecutive seeds from 1, and the
// test asserts over that run how many games a no-jump defence three-stars (at most) and how many
// the expert does (at least), as measured: none and all where the map makes its point on every
// seed. One line per map and seed gives the best no-jump result and the expert's; one line per
// map the counts and the curve, whose no-jump share falls along the progression while the maps'
// difficulty labels rise with it.

namespace
{
/// A shipped map and the run of seeds of its table (the creatures' headings differ by seed).
struct MasteryCase
{
    const char* file;          ///< File name in maps/
    std::uint32_t seeds;       ///< Seeds 1 to this are played
    bool teaches;              ///< One of the first maps, won without jumps
    int noJumpThreeStarsMost;  ///< Seeds of the run on which a no-jump defence may earn three stars
    int expertThreeStarsLeast; ///< Seeds of the run on which the expert earns three stars at least
};

const MasteryCase Cases[] = {
    {"01-open-halls.txt", 5, true, 5, 0},      {"02-second-chance.txt", 5, true, 5, 0},
    {"03-crossroads.txt", 10, false, 0, 10},   {"04-many-doors.txt", 10, false, 0, 10},
    {"05-four-corners.txt", 10, false, 0, 10}, {"06-close-quarters.txt", 10, false, 0, 10},
    {"07-sealed-nest.txt", 10, false, 0, 10},  {"08-last-stand.txt", 10, false, 0, 10},
};

/// Game time a scripted game is played at most before it counts as undecided: 12 minutes.
const unsigned StepLimit = 12 * 60 * StepsPerSecond;

/// Names the map in test output.
void PrintTo(const MasteryCase& map, std::ostream* out)
{
    *out << map.file;
}

std::string mapPath(const char* file)
{
    return (GameDirectory::sourceDir() / "maps" / file).string();
}

/// "won, 3 stars, 9 of 9 humans at 2:10, 4 jumps".
std::string describe(const DefenceOutcome& outcome)
{
    std::ostringstream text;
    text << (outcome.ending == Ending::Won                                       ? "won"
             : outcome.ending == Ending::Lost || outcome.result.humansSaved == 0 ? "lost"
                                                                                 : "undecided")
         << ", " << outcome.stars() << " stars, " << outcome.result.humansSaved << " of "
         << outcome.result.startingHumans << " humans at " << clockText(outcome.result.steps) << ", " << outcome.jumps
         << " jumps";
    return text.str();
}

/// The best no-jump defence of one seed, and how the expert played it.
struct Measure
{
    DefenceOutcome best;   ///< The best result of the no-jump defences
    const char* bestName;  ///< Which defence it was
    DefenceOutcome expert; ///< The look-ahead expert's result
};

/// Plays the map with the seed by every no-jump defence and by the expert.
Measure measure(const char* file, std::uint32_t seed)
{
    const std::pair<const char*, DefencePlayer> defences[] = {
        {"roamer mines", RoamerMines{}}, {"turrets at doors", TurretsAtDoors{}}, {"greedy", GreedyDefence{}}};
    Measure measured{{}, "", {}};
    for (const auto& [name, player] : defences)
    {
        const DefenceOutcome outcome = playDefence(mapPath(file), seed, player, StepLimit);
        EXPECT_EQ(outcome.jumps, 0) << name;
        if (!*measured.bestName || outcome.result.beats(measured.best.result))
        {
            measured.best = outcome;
            measured.bestName = name;
        }
    }
    measured.expert = playDefence(mapPath(file), seed, LookAheadExpert{}, StepLimit);
    return measured;
}

/// Share of the humans a result saved, counting only a victory.
double savedShare(const DefenceOutcome& outcome)
{
    return outcome.result.won ? static_cast<double>(outcome.result.humansSaved) / outcome.result.startingHumans : 0.0;
}

class MapMasteryTest : public ::testing::TestWithParam<MasteryCase>
{
};

std::string caseName(const ::testing::TestParamInfo<MasteryCase>& info)
{
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return "Map" + name;
}

} // namespace

TEST_P(MapMasteryTest, OnlyLookingAheadSavesEveryHumanPastTheTeachingMaps)
{
    const MasteryCase& map = GetParam();
    int noJumpThreeStars = 0;
    int expertThreeStars = 0;
    for (std::uint32_t seed = 1; seed <= map.seeds; ++seed)
    {
        const Measure measured = measure(map.file, seed);
        std::cout << "[ mastery  ] " << map.file << " seed " << seed << ": best without jumps (" << measured.bestName
                  << ") " << describe(measured.best) << "; looking ahead " << describe(measured.expert) << std::endl;
        const std::string where = std::string(map.file) + " seed " + std::to_string(seed);
        if (map.teaches)
        {
            EXPECT_TRUE(measured.best.result.won) << where << ": " << describe(measured.best);
            continue;
        }
        if (measured.best.stars() == GameResult::MaxStars)
            ++noJumpThreeStars;
        if (measured.expert.stars() == GameResult::MaxStars)
        {
            ++expertThreeStars;
            EXPECT_GT(measured.expert.jumps, 0) << where << ": three stars without the time machine";
        }
    }
    if (map.teaches)
        return;
    std::cout << "[ counts   ] " << map.file << ": without jumps three stars in " << noJumpThreeStars << " of "
              << map.seeds << ", looking ahead in " << expertThreeStars << " of " << map.seeds << std::endl;
    EXPECT_LE(noJumpThreeStars, map.noJumpThreeStarsMost) << map.file;
    EXPECT_GE(expertThreeStars, map.expertThreeStarsLeast) << map.file;
}

INSTANTIATE_TEST_SUITE_P(Maps, MapMasteryTest, ::testing::ValuesIn(Cases), caseName);

TEST(MapMastery, TheNoJumpBestFallsAlongTheProgressionAndTheLabelsRiseWithIt)
{
    // Labels in rising order of difficulty.
    const std::map<std::string, int> rank{{"Tutorial", 0}, {"Easy", 1}, {"Medium", 2}, {"Hard", 3}, {"Expert", 4}};
    double previousShare = 1.0;
    int previousRank = 0;
    for (const MasteryCase& map : Cases)
    {
        double noJumpShare = 0.0;
        double noJumpStars = 0.0;
        double expertStars = 0.0;
        double expertJumps = 0.0;
        for (std::uint32_t seed = 1; seed <= map.seeds; ++seed)
        {
            const Measure measured = measure(map.file, seed);
            noJumpShare += savedShare(measured.best) / map.seeds;
            noJumpStars += static_cast<double>(measured.best.stars()) / map.seeds;
            expertStars += static_cast<double>(measured.expert.stars()) / map.seeds;
            expertJumps += static_cast<double>(measured.expert.jumps) / map.seeds;
        }
        const std::string label = MapCatalog::choiceOf(mapPath(map.file)).difficulty;
        char line[160];
        std::snprintf(line, sizeof line,
                      "%s (%s): without jumps %.0f%% of the humans saved, %.2f stars; looking ahead %.2f stars with "
                      "%.1f jumps",
                      map.file, label.c_str(), 100.0 * noJumpShare, noJumpStars, expertStars, expertJumps);
        std::cout << "[ curve    ] " << line << std::endl;

        ASSERT_EQ(rank.count(label), 1u) << map.file << ": " << label;
        EXPECT_LE(noJumpShare, previousShare) << line;
        EXPECT_GE(rank.at(label), previousRank) << line;
        previousShare = noJumpShare;
        previousRank = rank.at(label);
    }
}
