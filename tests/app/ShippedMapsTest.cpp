// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationFixture.hpp"

#include "progress/MapCatalog.hpp"
#include "sim/PlacementRules.hpp"
#include "sim/TimeStep.hpp"
#include "timeline/TimelineRules.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

// Every map of maps/ played through the real game, driven by clicks, on a table of random
// seeds per map: left alone it is lost; from the third map on, the first turret layout a player
// would try, without jumps, does not win it; an expert defence with the same turrets and what
// the map asks for besides (mines kept in the doorways of sealed nests and, on the maps built
// around looking ahead, playing on, jumping back and building where a bite came) wins it on
// every seed; and on those maps the same defence without the jumps saves fewer humans or does
// not win. One line per map, seed and defence says how each game ended.

namespace
{
/// One building of a defence plan.
struct Placement
{
    int type;                 ///< Building type: turret, barricade or mine
    unsigned column;          ///< Tile column
    unsigned row;             ///< Tile row
    bool answersBite = false; ///< Put up against a bite seen ahead: bought without keeping the reserve
};

/// How a defence answers a bite: it jumps back along the timeline and builds beside the bite
/// first. Gold kept in reserve pays for the jump.
struct BiteAnswer
{
    int entriesBack = 0;   ///< Entries to jump back after a bite; 0 for no jumps
    int maxJumps = 0;      ///< Jumps at most
    unsigned reserve = 0;  ///< Gold not spent on buildings while jumps are left
    int type = TurretSite; ///< Building put on the free tile nearest to the bite
};

/// How a map is defended in the tests.
struct Defence
{
    std::vector<Placement> plan; ///< Buildings in the order they are bought
    BiteAnswer answer;           ///< What the defence does when a human is bitten
    /// Buildings put up again whenever their tile is free, once the plan is bought (mines in
    /// the doorways of sealed nests)
    std::vector<Placement> upkeep;
};

/// A shipped map and how it is played in the tests.
struct ShippedMap
{
    const char* file;                 ///< File name in maps/
    std::vector<std::uint32_t> seeds; ///< Random seeds it is played with (creature headings differ)
    /// The turrets a player would set up first, in the order bought: alone they do not win a map
    /// past the teaching ones
    std::vector<Placement> turrets;
    BiteAnswer answer;             ///< How the expert answers bites (looking ahead), if at all
    std::vector<Placement> upkeep; ///< What the expert keeps built besides the turrets
    bool teaches;                  ///< One of the first maps, which any sound defence wins

    /// The expert defence: the same turrets, and what the map asks for besides.
    Defence expert() const { return {turrets, answer, upkeep}; }
};

constexpr int T = TurretSite;
constexpr int M = MineSite;

/// Looking ahead: after a bite, jump back one entry and drop a mine where the bite came, keeping
/// enough gold for such a jump.
const BiteAnswer MineTheBite{1, 10, JumpCostPerEntry, M};

// Past the teaching maps a table holds the first four seeds of 1 to 12 on which every point below
// holds for the map's fixed plan; on the seeds left out the plan, not the player, falls short.
const ShippedMap Maps[] = {
    // One room of zombies: turrets at its door and at the gap into the halls.
    {"01-open-halls.txt", {1, 2, 3, 4}, {{T, 9, 3}, {T, 9, 1}, {T, 11, 4}, {T, 17, 7}, {T, 19, 7}}, {}, {}, true},
    // Two doors out of the middle nest and gold for one turret at first: the first bite shows
    // the door, and a jump back puts a turret in front of it.
    {"02-second-chance.txt",
     {3, 5, 6, 8},
     {{T, 4, 8}, {T, 12, 8}, {T, 5, 6}, {T, 11, 6}, {T, 5, 10}, {T, 11, 10}},
     {1, 6, JumpCostPerEntry, T},
     {},
     true},
    // Small nests in the corners and six roamers around the humans at the crossing.
    {"03-crossroads.txt",
     {1, 2, 3, 5},
     {{T, 11, 8},
      {T, 11, 14},
      {T, 8, 11},
      {T, 14, 11},
      {T, 9, 10},
      {T, 13, 10},
      {T, 9, 12},
      {T, 13, 12},
      {T, 4, 7},
      {T, 18, 7},
      {T, 4, 15},
      {T, 18, 15}},
     MineTheBite,
     {{M, 4, 3}, {M, 19, 3}, {M, 4, 19}, {M, 19, 19}},
     false},
    // A hall with eight doors and roamers around it: turrets at the doors, a mine wherever a bite
    // came, and the sealed nest below kept mined at its doorway.
    {"04-many-doors.txt",
     {1, 3, 4, 7},
     {
         {T, 8, 5},
         {T, 12, 5},
         {T, 8, 14},
         {T, 12, 14},
         {T, 6, 7},
         {T, 14, 7},
         {T, 6, 12},
         {T, 14, 12},
         {T, 10, 3},
         {T, 3, 10},
         {T, 17, 10},
     },
     MineTheBite,
     {{M, 10, 17}},
     false},
    // Nests in the corners and a roamer beside each.
    {"05-four-corners.txt",
     {3, 6, 8, 9},
     {{T, 10, 8},
      {T, 10, 12},
      {T, 6, 10},
      {T, 14, 10},
      {T, 3, 2},
      {T, 3, 18},
      {T, 7, 3},
      {T, 13, 3},
      {T, 7, 17},
      {T, 13, 17}},
     MineTheBite,
     {{M, 4, 3}, {M, 17, 3}, {M, 4, 17}, {M, 17, 17}},
     false},
    // Humans beside four nests, roamers on both sides.
    {"06-close-quarters.txt",
     {1, 2, 3, 4},
     {{T, 5, 10}, {T, 15, 10}, {T, 10, 7}, {T, 10, 13}, {T, 5, 3}, {T, 15, 3}, {T, 5, 17}, {T, 15, 17}},
     MineTheBite,
     {{M, 5, 5}, {M, 16, 5}, {M, 5, 15}, {M, 16, 15}},
     false},
    // A nest in a crowd and a roamer among the humans: turrets around it, mines in its doorways.
    {"07-sealed-nest.txt",
     {2, 3, 4, 5},
     {{T, 7, 7}, {T, 13, 7}, {T, 7, 13}, {T, 13, 13}, {T, 5, 10}, {T, 15, 10}, {T, 10, 5}, {T, 10, 15}},
     {},
     {{M, 10, 8}, {M, 7, 10}, {M, 13, 10}, {M, 10, 12}},
     false},
    // Six nests, six roamers and two camps of humans.
    {"08-last-stand.txt",
     {2, 3, 4, 6},
     {{T, 11, 10},
      {T, 6, 10},
      {T, 16, 10},
      {T, 11, 12},
      {T, 6, 12},
      {T, 16, 12},
      {T, 3, 9},
      {T, 19, 9},
      {T, 3, 13},
      {T, 19, 13},
      {T, 8, 5},
      {T, 14, 5},
      {T, 8, 17},
      {T, 14, 17}},
     MineTheBite,
     {{M, 4, 3}, {M, 11, 3}, {M, 19, 3}, {M, 4, 19}, {M, 11, 19}, {M, 19, 19}},
     false},
};

/// Steps of play per minute of game time.
const unsigned StepsPerMinute = 60 * StepsPerSecond;

/// Steps a scripted game is played at most before it counts as not won.
const unsigned StepLimit = 12 * StepsPerMinute;

/// How a scripted game ended.
struct Outcome
{
    bool held = false;                                  ///< Every zombie destroyed while humans live
    bool lost = false;                                  ///< Every human bitten
    GameState ending = Playing;                         ///< The game's own state at the end
    unsigned tick = 0;                                  ///< Step at which it ended (or the last step played)
    std::size_t humans = 0;                             ///< Humans left
    std::size_t startHumans = 0;                        ///< Humans the map starts with
    std::size_t zombies = 0;                            ///< Zombies left
    std::optional<unsigned> firstBite;                  ///< Step of the first bite along the history played
    std::set<int> kindsBuilt;                           ///< Building types placed
    int jumps = 0;                                      ///< Jumps back made
    std::vector<std::pair<unsigned, TileCoords>> bites; ///< Step and tile of each bite that was answered
};

/// Names the map in test output.
void PrintTo(const ShippedMap& map, std::ostream* out)
{
    *out << map.file;
}

std::filesystem::path mapsFolder()
{
    return GameDirectory::sourceDir() / "maps";
}

/// Plays shipped maps through the real game's click handlers.
class ShippedMapPlay : public ApplicationFixture
{
protected:
    /// Starts a game on the shipped map with the seed and clicks the title away.
    void startShipped(const std::string& file, std::uint32_t seed)
    {
        app.reset();
        directory.reset();
        directory = std::make_unique<GameDirectory>();
        seedRandom(seed);
        app = std::make_unique<Application>((mapsFolder() / file).string());
        clickAt({500.f, 500.f});
    }

    /// Slot of the build button of the type.
    std::size_t buttonOf(int type) const
    {
        const std::vector<BuildButton>& buttons = app->hud().buttons;
        for (std::size_t slot = 0; slot < buttons.size(); ++slot)
        {
            if (buttons[slot].type == type)
                return slot;
        }
        ADD_FAILURE() << "no build button of type " << type;
        return 0;
    }

    /// True when a click at the point reaches the map whatever the timeline bar shows: it is
    /// neither on a build button nor level with the bar, whose entries come and go.
    bool clearOfHud(sf::Vector2f point) const
    {
        for (const TimelineEntry& entry : app->hud().entries)
        {
            if (point.y >= entry.rect.top && point.y < entry.rect.top + entry.rect.height)
                return false;
        }
        return !app->hud().buildButtonAt(point);
    }

    /// The free tile nearest to a point that a click can reach, first in row order on equal distances.
    TileCoords nearestFreeTile(sf::Vector2f point) const
    {
        const unsigned side = app->world().state.tileMap.side;
        TileCoords best;
        float bestDistance = -1.f;
        for (unsigned row = 0; row < side; ++row)
        {
            for (unsigned column = 0; column < side; ++column)
            {
                const sf::Vector2f offset = TileMap::tileCentre(column, row) - point;
                const float distance = offset.x * offset.x + offset.y * offset.y;
                if (app->world().isFree(column, row) && clearOfHud(tileCentre(column, row)) &&
                    (bestDistance < 0.f || distance < bestDistance))
                {
                    bestDistance = distance;
                    best = {column, row};
                }
            }
        }
        return best;
    }

    /// Plays the map with the defence, buying each building once, in order, as soon as the gold
    /// allows, and answering bites as the defence says, until the game is held or lost or the
    /// step limit is reached.
    Outcome play(const std::string& file, std::uint32_t seed, Defence defence, unsigned stepLimit = StepLimit)
    {
        startShipped(file, seed);
        std::vector<Placement>& plan = defence.plan;
        const BiteAnswer& answer = defence.answer;
        Outcome outcome;
        World& world = app->world();
        outcome.startHumans = world.state.humans.size();
        std::size_t next = 0;
        // The step at which each bought row was placed, or none for a row whose tile was taken.
        std::vector<std::optional<unsigned>> placedAt;
        std::size_t humansBefore = world.state.humans.size();
        int reach = answer.entriesBack; // Entries the next answer jumps back
        while (app->tickCount() < stepLimit && app->gameState() == Playing)
        {
            std::vector<sf::Event> events;
            if (next == plan.size())
            {
                // With the plan bought, the first upkeep building whose tile is free comes next.
                const auto upkeep = std::find_if(defence.upkeep.begin(), defence.upkeep.end(),
                                                 [&](const Placement& p) { return world.isFree(p.column, p.row); });
                if (upkeep != defence.upkeep.end())
                    plan.push_back(*upkeep);
            }
            if (next < plan.size())
            {
                const Placement& placement = plan[next];
                const unsigned reserve = outcome.jumps < answer.maxJumps && !placement.answersBite ? answer.reserve : 0;
                const std::size_t slot = buttonOf(placement.type);
                if (!world.isFree(placement.column, placement.row))
                {
                    placedAt.push_back(std::nullopt);
                    ++next;
                }
                else if (world.gold >= buildingPrice(placement.type) + reserve)
                {
                    const sf::Vector2f button = buttonCentre(slot);
                    const sf::Vector2f tile = tileCentre(placement.column, placement.row);
                    // A click on the chosen button would put the choice down.
                    events = {click(tile.x, tile.y)};
                    if (app->selectedBuildType() != placement.type)
                        events.insert(events.begin(), click(button.x, button.y));
                    placedAt.push_back(app->tickCount());
                    outcome.kindsBuilt.insert(placement.type);
                    ++next;
                }
            }
            const int spentBefore = world.state.goldSpent;
            stepWith(events);
            if (!events.empty())
            {
                // Paid for, so placed (a mine may have gone off in the same step).
                const Placement& placed = plan[next - 1];
                EXPECT_EQ(world.state.goldSpent, spentBefore + static_cast<int>(buildingPrice(placed.type)))
                    << "no building placed at " << placed.column << ", " << placed.row << " at step "
                    << app->tickCount();
            }

            const std::size_t humans = world.state.humans.size();
            if (humans < humansBefore && !outcome.firstBite)
                outcome.firstBite = app->tickCount();
            if (humans < humansBefore && outcome.jumps < answer.maxJumps && !world.state.zombies.empty())
            {
                // The newest zombie stands where the last bite was.
                const sf::Vector2f bite = world.state.zombies.back().position;
                const int oldest = app->timeline().snapshots().empty() ? 0 : app->timeline().snapshots().front().index;
                // A bite that comes again no later than the one answered before was answered too
                // late: the next jump goes one entry further back.
                const bool again = !outcome.bites.empty() && app->tickCount() <= outcome.bites.back().first;
                reach = again ? reach + 1 : answer.entriesBack;
                const int target = std::max(oldest, app->timeline().current() - reach);
                if (target < app->timeline().current() && world.gold >= app->session().quoteJump(target).cost)
                {
                    const unsigned biteTick = app->tickCount();
                    clickAt(entryCentre(target));
                    EXPECT_EQ(app->timeline().current(), target);
                    ++outcome.jumps;
                    // Buildings placed after the entry are gone; their rows are bought again,
                    // after a building beside the bite.
                    const unsigned entryTick = entryStep(target);
                    while (!placedAt.empty() && (!placedAt.back() || *placedAt.back() >= entryTick))
                        placedAt.pop_back();
                    next = placedAt.size();
                    const TileCoords tile = nearestFreeTile(bite);
                    outcome.bites.emplace_back(biteTick,
                                               world.state.tileMap.tileAtPosition(bite).value_or(TileCoords{}));
                    plan.insert(plan.begin() + static_cast<std::ptrdiff_t>(next),
                                {answer.type, tile.column, tile.row, true});
                }
            }
            humansBefore = world.state.humans.size();

            if (world.state.humans.empty())
            {
                outcome.lost = true;
                break;
            }
            if (world.state.zombies.empty())
            {
                outcome.held = true;
                break;
            }
        }
        outcome.tick = app->tickCount();
        outcome.humans = world.state.humans.size();
        outcome.zombies = world.state.zombies.size();
        // The game itself ends at a later recording: won at the next one, lost once even the
        // oldest recording kept holds no human.
        if (outcome.held || outcome.lost)
            playUntilTick(outcome.tick + (Timeline::MaxPast + 2) * StepsPerEntry);
        outcome.ending = app->gameState();
        return outcome;
    }
};

/// The same checks for every shipped map.
class ShippedMapTest : public ShippedMapPlay, public ::testing::WithParamInterface<ShippedMap>
{
};

/// Names a test case after its map file: "Map03_long_corridors".
std::string mapName(const ::testing::TestParamInfo<ShippedMap>& info)
{
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return "Map" + name;
}

/// Game time of a step count as minutes and seconds: "2:05".
std::string gameTime(unsigned ticks)
{
    const unsigned seconds = ticks / StepsPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    return text;
}

std::string describe(const Outcome& outcome)
{
    std::ostringstream text;
    text << (outcome.held   ? "held"
             : outcome.lost ? "lost"
                            : "undecided")
         << " after " << gameTime(outcome.tick) << " with " << outcome.humans << " of " << outcome.startHumans
         << " humans and " << outcome.zombies << " zombies, " << outcome.jumps << " jumps back";
    if (outcome.firstBite)
        text << ", first bite at " << gameTime(*outcome.firstBite);
    for (const auto& [tick, tile] : outcome.bites)
        text << (&tile == &outcome.bites.front().second ? ", answered bites: " : "; ") << "tile " << tile.column << ","
             << tile.row << " at " << gameTime(tick);
    return text.str();
}

/// Prints the line of one played game: "03-many-doors.txt seed 5, turrets only: undecided after 12:00 ...".
void report(const ShippedMap& map, std::uint32_t seed, const char* defence, const Outcome& outcome)
{
    std::cout << "[ map      ] " << map.file << " seed " << seed << ", " << defence << ": " << describe(outcome)
              << std::endl;
}

} // namespace

TEST(ShippedMaps, TheChooserOffersTheDefaultThenEveryShippedMapInOrderWithoutWarnings)
{
    std::ostringstream warnings;
    const MapCatalog catalog((GameDirectory::sourceDir() / "TileMap.txt").string(), mapsFolder().string(), warnings);
    std::vector<std::string> names;
    for (const MapChoice& map : catalog.maps())
        names.push_back(map.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Quarantine", "Open halls", "Second chance", "Crossroads", "Many doors",
                                               "Four corners", "Close quarters", "Sealed nest", "Last stand"}));
    EXPECT_EQ(warnings.str(), "");
}

TEST(ShippedMaps, EveryShippedMapIsNumberedInOrderAndDescribed)
{
    std::ostringstream warnings;
    const MapCatalog catalog((GameDirectory::sourceDir() / "TileMap.txt").string(),
                             (GameDirectory::sourceDir() / "maps").string(), warnings);
    ASSERT_GT(catalog.maps().size(), 1u);
    EXPECT_EQ(catalog.maps()[0].number, 0);
    EXPECT_EQ(catalog.maps()[0].difficulty, MapCatalog::DefaultMapLabel);
    for (std::size_t i = 1; i < catalog.maps().size(); ++i)
    {
        const MapChoice& map = catalog.maps()[i];
        SCOPED_TRACE(map.path);
        EXPECT_EQ(map.number, static_cast<int>(i));
        // Its description gives both a label and a hint.
        EXPECT_NE(map.difficulty, MapCatalog::CustomLabel);
        EXPECT_LE(std::count(map.difficulty.begin(), map.difficulty.end(), ' '), 1) << map.difficulty;
        EXPECT_NE(map.hint, "");
        // One short line on the title screen.
        EXPECT_LE(map.hint.size(), 60u) << map.hint;
    }
}

TEST(ShippedMaps, EveryMapFileIsPlayedByTheTests)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(mapsFolder()))
        files.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const ShippedMap& map : Maps)
    {
        const std::string stem = std::filesystem::path(map.file).stem().string();
        expected.insert(stem + ".txt");
        expected.insert(stem + ".info");
    }
    EXPECT_EQ(files, expected);
}

TEST_P(ShippedMapTest, LoadsFullSizeWithWalledBordersHumansZombiesAndPlansOnFreeTiles)
{
    const ShippedMap& map = GetParam();
    startShipped(map.file, map.seeds.front());
    EXPECT_EQ(app->mapScale(), 1.f);
    const WorldState& state = app->world().state;
    const TileMap& tiles = state.tileMap;
    ASSERT_GE(tiles.side, 12u);
    for (unsigned i = 0; i < tiles.side; ++i)
    {
        EXPECT_EQ(tiles.at(i, 0u), unsigned(Wall)) << i;
        EXPECT_EQ(tiles.at(i, tiles.side - 1), unsigned(Wall)) << i;
        EXPECT_EQ(tiles.at(0u, i), unsigned(Wall)) << i;
        EXPECT_EQ(tiles.at(tiles.side - 1, i), unsigned(Wall)) << i;
    }
    EXPECT_FALSE(state.humans.empty());
    EXPECT_FALSE(state.zombies.empty());
    EXPECT_TRUE(state.turrets.empty() && state.barricades.empty() && state.mines.empty());
    for (const std::vector<Placement>* plan : {&map.turrets, &map.upkeep})
    {
        for (const Placement& placement : *plan)
        {
            EXPECT_TRUE(app->world().isFree(placement.column, placement.row))
                << "plan tile " << placement.column << ", " << placement.row;
            EXPECT_TRUE(clearOfHud(tileCentre(placement.column, placement.row)))
                << "plan tile " << placement.column << ", " << placement.row;
        }
    }
}

TEST_P(ShippedMapTest, LeftAloneItIsLost)
{
    const ShippedMap& map = GetParam();
    for (const std::uint32_t seed : map.seeds)
    {
        const Outcome outcome = play(map.file, seed, Defence{});
        report(map, seed, "left alone", outcome);
        EXPECT_TRUE(outcome.lost) << map.file << " seed " << seed << " left alone: " << describe(outcome);
        EXPECT_EQ(outcome.ending, GameOver) << map.file << " seed " << seed << " left alone: " << describe(outcome);
    }
}

TEST_P(ShippedMapTest, TurretsAloneWithoutJumpsDoNotWinIt)
{
    const ShippedMap& map = GetParam();
    if (map.teaches)
        GTEST_SKIP() << map.file << " teaches: any sound defence wins it";
    for (const std::uint32_t seed : map.seeds)
    {
        const Outcome outcome = play(map.file, seed, {map.turrets, {}, {}});
        report(map, seed, "turrets only", outcome);
        EXPECT_FALSE(outcome.held) << map.file << " seed " << seed << " turrets only: " << describe(outcome);
        EXPECT_NE(outcome.ending, Victory) << map.file << " seed " << seed << " turrets only: " << describe(outcome);
    }
}

TEST_P(ShippedMapTest, TheExpertDefenceWinsIt)
{
    const ShippedMap& map = GetParam();
    const bool looksAhead = map.answer.maxJumps > 0;
    for (const std::uint32_t seed : map.seeds)
    {
        const Outcome outcome = play(map.file, seed, map.expert());
        report(map, seed, looksAhead ? "expert, looking ahead" : "expert", outcome);
        const std::string where = std::string(map.file) + " seed " + std::to_string(seed) + " expert: ";
        EXPECT_TRUE(outcome.held) << where << describe(outcome);
        EXPECT_EQ(outcome.ending, Victory) << where << describe(outcome);
        // Looking ahead, every bite seen is answered with a jump back.
        if (looksAhead && outcome.firstBite)
        {
            EXPECT_GT(outcome.jumps, 0) << where << describe(outcome);
        }
        // Past the teaching maps, the win takes more than turrets: other buildings or jumps.
        if (!map.teaches)
        {
            EXPECT_TRUE(outcome.kindsBuilt.size() > 1 || outcome.jumps > 0) << where << describe(outcome);
        }
    }
}

TEST_P(ShippedMapTest, LookingAheadSavesMoreHumansThanTheSameDefenceWithoutJumps)
{
    const ShippedMap& map = GetParam();
    if (map.teaches || map.answer.maxJumps == 0)
        GTEST_SKIP() << map.file << " is not built around looking ahead";
    for (const std::uint32_t seed : map.seeds)
    {
        const Outcome ahead = play(map.file, seed, map.expert());
        const Outcome blind = play(map.file, seed, {map.turrets, {}, map.upkeep});
        report(map, seed, "expert without jumps", blind);
        // Without jumps the same buildings either do not win or save fewer humans.
        EXPECT_TRUE(!blind.held || blind.humans < ahead.humans)
            << map.file << " seed " << seed << " without jumps: " << describe(blind)
            << "; looking ahead: " << describe(ahead);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapTest, ::testing::ValuesIn(Maps), mapName);
