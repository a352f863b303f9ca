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
// machine; from the third map on, on every seed of the map's table, none of the no-jump defences
// saves every human while the expert saves them all and wins. One line per map and seed gives the
// best no-jump result and the expert's. Over a wider run of seeds the no-jump best falls along the
// progression, and the maps' difficulty labels rise with it.

namespace
{
/// A shipped map and the seeds of its table (the creatures' headings differ by seed).
struct MasteryCase
{
    const char* file;                 ///< File name in maps/
    std::vector<std::uint32_t> seeds; ///< Random seeds
    bool teaches;                     ///< One of the first maps, won without jumps
};

// Past the teaching maps a table holds every seed from 1 to MeasuredSeeds on which the map makes
// its point; on the others a no-jump defence gets lucky or the expert falls short, which the
// difficulty figures count.
const MasteryCase Cases[] = {
    {"01-open-halls.txt", {1, 2, 3, 4, 5}, true},
    {"02-second-chance.txt", {1, 2, 3, 4, 5}, true},
    {"03-crossroads.txt", {4, 10, 13, 14, 18, 20}, false},
    {"04-many-doors.txt", {2, 4, 5, 6, 7, 8, 12, 13, 16, 18, 19, 27}, false},
    {"05-four-corners.txt", {2, 3, 4, 8, 16, 18, 20, 26, 29}, false},
    {"06-close-quarters.txt", {1, 2, 5, 6, 7, 8, 15, 16, 17, 18, 21, 23, 24, 25, 26, 27, 29, 30}, false},
    {"07-sealed-nest.txt", {6, 7, 8, 11, 12, 13, 18, 19, 20}, false},
    {"08-last-stand.txt", {1, 6, 7, 10, 12, 27, 30}, false},
};

/// Seeds over which the difficulty of every map is measured: 1 to this.
const std::uint32_t MeasuredSeeds = 30;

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
    for (const std::uint32_t seed : map.seeds)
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
        EXPECT_LT(measured.best.stars(), GameResult::MaxStars)
            << where << " (" << measured.bestName << "): " << describe(measured.best);
        EXPECT_EQ(measured.expert.stars(), GameResult::MaxStars) << where << ": " << describe(measured.expert);
        EXPECT_GT(measured.expert.jumps, 0) << where << ": three stars without the time machine";
    }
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
        double expertStars = 0.0;
        double expertJumps = 0.0;
        for (std::uint32_t seed = 1; seed <= MeasuredSeeds; ++seed)
        {
            const Measure measured = measure(map.file, seed);
            noJumpShare += savedShare(measured.best) / MeasuredSeeds;
            expertStars += static_cast<double>(measured.expert.stars()) / MeasuredSeeds;
            expertJumps += static_cast<double>(measured.expert.jumps) / MeasuredSeeds;
        }
        const std::string label = MapCatalog::choiceOf(mapPath(map.file)).difficulty;
        char line[160];
        std::snprintf(line, sizeof line,
                      "%s (%s): without jumps %.0f%% of the humans saved, looking ahead %.2f stars with %.1f jumps",
                      map.file, label.c_str(), 100.0 * noJumpShare, expertStars, expertJumps);
        std::cout << "[ curve    ] " << line << std::endl;

        ASSERT_EQ(rank.count(label), 1u) << map.file << ": " << label;
        EXPECT_LE(noJumpShare, previousShare) << line;
        EXPECT_GE(rank.at(label), previousRank) << line;
        previousShare = noJumpShare;
        previousRank = rank.at(label);
    }
}
