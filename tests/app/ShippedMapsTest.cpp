#include "ApplicationFixture.hpp"

#include "app/MapCatalog.hpp"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

// Every map of maps/ played through the real game, driven by clicks: left alone it is lost
// within two to eight minutes, and a simple defence, placed as the gold comes in, holds it.

namespace
{
/// One building of a defence plan.
struct Placement
{
    int type;        ///< Building type: turret, barricade or mine
    unsigned column; ///< Tile column
    unsigned row;    ///< Tile row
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

/// A shipped map, its defence and whether it is one of the harder ones.
struct ShippedMap
{
    const char* file;            ///< File name in maps/
    std::vector<Placement> plan; ///< Buildings in the order they are bought
    BiteAnswer answer;           ///< What the defence does when a human is bitten
    bool harder; ///< One of the harder maps: its defence uses more than turrets, and turrets alone do not hold it
};

constexpr int T = TurretSite;
constexpr int B = BarricadeSite;
constexpr int M = MineSite;

const ShippedMap Maps[] = {
    // One room of zombies: turrets at its door and at the gap into the halls.
    {"01-open-halls.txt", {{T, 9, 3}, {T, 9, 1}, {T, 11, 4}, {T, 17, 7}, {T, 19, 7}}, {}, false},
    // Four rooms: a turret pair outside every door, then one in every room for the stragglers.
    {"02-zombie-rooms.txt",
     {{T, 5, 7},
      {T, 17, 7},
      {T, 5, 15},
      {T, 17, 15},
      {T, 7, 6},
      {T, 15, 6},
      {T, 7, 16},
      {T, 15, 16},
      {T, 3, 3},
      {T, 19, 3},
      {T, 3, 19},
      {T, 19, 19}},
     {},
     false},
    // Turrets at the ends of the corridors with barricades to hold the zombies in front of them,
    // then barricades drawing the horde out of its hall, mines for the walled-up crypt in its
    // corner, and turrets along every corridor.
    {"03-long-corridors.txt",
     {{T, 5, 13}, {T, 17, 13}, {B, 9, 13}, {B, 13, 13}, {T, 10, 4}, {T, 12, 4}, {B, 10, 2}, {B, 12, 2}, {M, 2, 1},
      {M, 3, 2},  {T, 6, 1},   {T, 16, 1}, {T, 5, 3},   {T, 19, 3}, {T, 8, 2},  {T, 13, 2}, {M, 2, 1},  {M, 3, 2},
      {T, 5, 11}, {T, 17, 11}, {T, 5, 9},  {T, 17, 9},  {T, 5, 7},  {T, 17, 7}, {T, 5, 5},  {T, 17, 5}},
     {},
     true},
    // Barricades draw the pack out of the open; turrets in pairs cover them and each other;
    // mines clear the walled-up barn between the southern houses.
    {"04-open-ground.txt",
     {{B, 11, 7},
      {T, 11, 4},
      {B, 11, 15},
      {T, 11, 18},
      {T, 9, 4},
      {T, 13, 18},
      {B, 7, 11},
      {B, 15, 11},
      {M, 10, 20},
      {M, 11, 20},
      {T, 4, 11},
      {T, 18, 11},
      {T, 3, 7},
      {T, 19, 15},
      {M, 10, 20},
      {M, 11, 20},
      {T, 19, 7},
      {T, 3, 15}},
     {},
     true},
    // A mine in the doorway of the hut a zombie stands beside, turrets in the lanes and the
    // corners, mines for the boarded-up hut, and a jump back in time to put a turret beside
    // every bite.
    {"05-scattered-huts.txt",
     {{M, 5, 20},  {T, 17, 13}, {T, 15, 7},  {T, 6, 15}, {T, 3, 8},   {T, 12, 18}, {T, 20, 17},
      {T, 8, 3},   {M, 12, 20}, {M, 11, 21}, {T, 3, 13}, {T, 19, 4},  {T, 9, 7},   {T, 2, 18},
      {M, 12, 20}, {M, 11, 21}, {T, 21, 1},  {T, 1, 1},  {T, 21, 21}, {T, 11, 17}},
     {2, 6, 50, T},
     true},
    // Barricades at the doors of the two open nests with turrets out of their reach, turrets by
    // the houses, mines for the walled-up nest, then a turret at every crossing; jumps answer
    // the bites.
    {"06-city-blocks.txt",
     {{B, 19, 8},  {T, 19, 12}, {B, 16, 26}, {T, 12, 26}, {T, 20, 12}, {T, 12, 22}, {M, 5, 19}, {M, 4, 19},
      {M, 6, 19},  {T, 26, 9},  {T, 12, 9},  {T, 26, 22}, {T, 8, 22},  {T, 22, 16}, {T, 2, 9},  {T, 9, 9},
      {T, 16, 9},  {T, 23, 9},  {T, 2, 16},  {T, 9, 16},  {T, 16, 16}, {T, 23, 16}, {T, 2, 22}, {T, 9, 22},
      {T, 16, 22}, {T, 23, 22}, {T, 2, 2},   {T, 9, 2},   {T, 16, 2},  {T, 23, 2}},
     {2, 6, 50, T},
     true},
};

/// Random seeds each map is played with: creature and turret headings differ from one to the next.
const std::uint32_t Seeds[] = {4, 5, 7};

/// Steps between two timeline recordings.
constexpr unsigned StepsPerEntry = 180;

/// Steps of play per minute of game time.
constexpr unsigned StepsPerMinute = 60 * 60;

/// How a scripted game ended.
struct Outcome
{
    bool held = false;          ///< Every zombie destroyed while humans live
    bool lost = false;          ///< Every human bitten
    GameState ending = Playing; ///< The game's own state at the end
    unsigned tick = 0;          ///< Step at which it ended (or the last step played)
    std::size_t humans = 0;     ///< Humans left
    std::set<int> kindsBuilt;   ///< Building types placed
    int jumps = 0;              ///< Jumps back made
};

/// Names the map in test output.
void PrintTo(const ShippedMap& map, std::ostream* out)
{
    *out << map.file;
}

std::string mapPath(const char* file)
{
    return (GameDirectory::sourceDir() / "maps" / file).string();
}

/// Plays shipped maps through the real game's click handlers.
class ShippedMapPlay : public ApplicationFixture
{
protected:
    /// Starts a game on the shipped map with the seed and clicks the title away.
    void startShipped(const ShippedMap& map, std::uint32_t seed)
    {
        app.reset();
        directory.reset();
        directory = std::make_unique<GameDirectory>();
        seedRandom(seed);
        app = std::make_unique<Application>(mapPath(map.file));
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
                const sf::Vector2f offset = tileCentre(column, row) - point;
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

    /// Plays the map with the plan, buying each building once, in order, as soon as the gold
    /// allows, and answering bites as the answer says, until the game is held or lost or the
    /// step limit is reached.
    Outcome play(const ShippedMap& map, std::uint32_t seed, std::vector<Placement> plan, BiteAnswer answer,
                 unsigned stepLimit)
    {
        startShipped(map, seed);
        Outcome outcome;
        World& world = app->world();
        std::size_t next = 0;
        // The step at which each bought row was placed, or none for a row whose tile was taken.
        std::vector<std::optional<unsigned>> placedAt;
        std::size_t humansBefore = world.state.humans.size();
        while (app->tickCount() < stepLimit && app->gameState() == Playing)
        {
            std::vector<sf::Event> events;
            if (next < plan.size())
            {
                const Placement& placement = plan[next];
                const unsigned reserve = outcome.jumps < answer.maxJumps ? answer.reserve : 0;
                const std::size_t slot = buttonOf(placement.type);
                if (!world.isFree(placement.column, placement.row))
                {
                    placedAt.push_back(std::nullopt);
                    ++next;
                }
                else if (world.gold >= app->hud().buttons[slot].cost + reserve)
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
                EXPECT_EQ(world.state.goldSpent,
                          spentBefore + static_cast<int>(app->hud().buttons[buttonOf(placed.type)].cost))
                    << "no building placed at " << placed.column << ", " << placed.row << " at step "
                    << app->tickCount();
            }

            const std::size_t humans = world.state.humans.size();
            if (humans < humansBefore && outcome.jumps < answer.maxJumps && !world.state.zombies.empty())
            {
                // The newest zombie stands where the last bite was.
                const sf::Vector2f bite = world.state.zombies.back().position;
                const int oldest = app->timeline().snapshots().empty() ? 0 : app->timeline().snapshots().front().index;
                const int target = std::max(oldest, app->timeline().current() - answer.entriesBack);
                if (target < app->timeline().current() && world.gold >= app->quoteJump(target).cost)
                {
                    clickAt(entryCentre(target));
                    EXPECT_EQ(app->timeline().current(), target);
                    ++outcome.jumps;
                    // Buildings placed after the entry are gone; their rows are bought again,
                    // after a building beside the bite.
                    const unsigned entryTick = StepsPerEntry * static_cast<unsigned>(target);
                    while (!placedAt.empty() && (!placedAt.back() || *placedAt.back() >= entryTick))
                        placedAt.pop_back();
                    next = placedAt.size();
                    const TileCoords tile = nearestFreeTile(bite);
                    plan.insert(plan.begin() + static_cast<std::ptrdiff_t>(next), {answer.type, tile.column, tile.row});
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

/// Checks for the harder maps only.
class HarderMapTest : public ShippedMapTest
{
};

/// The harder maps of the table, in order.
std::vector<ShippedMap> harderMaps()
{
    std::vector<ShippedMap> harder;
    std::copy_if(std::begin(Maps), std::end(Maps), std::back_inserter(harder),
                 [](const ShippedMap& map) { return map.harder; });
    return harder;
}

/// Names a test case after its map file: "Map03_long_corridors".
std::string mapName(const ::testing::TestParamInfo<ShippedMap>& info)
{
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return "Map" + name;
}

std::string describe(const Outcome& outcome)
{
    std::ostringstream text;
    text << (outcome.held   ? "held"
             : outcome.lost ? "lost"
                            : "undecided")
         << " after " << outcome.tick / 60.f << " s with " << outcome.humans << " humans, " << outcome.jumps
         << " jumps";
    return text.str();
}
} // namespace

TEST(ShippedMaps, TheChooserOffersTheDefaultThenEveryShippedMapInOrderWithoutWarnings)
{
    std::ostringstream warnings;
    const MapCatalog catalog((GameDirectory::sourceDir() / "TileMap.txt").string(),
                             (GameDirectory::sourceDir() / "maps").string(), warnings);
    std::vector<std::string> names;
    for (const MapChoice& map : catalog.maps())
        names.push_back(map.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Quarantine", "Open halls", "Zombie rooms", "Long corridors",
                                               "Open ground", "Scattered huts", "City blocks"}));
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
        EXPECT_NE(map.hint, "");
    }
}

TEST_P(ShippedMapTest, LoadsWithWalledBordersHumansZombiesAndAPlanOnFloorTiles)
{
    const ShippedMap& map = GetParam();
    startShipped(map, Seeds[0]);
    const WorldState& state = app->world().state;
    const TileMap& tiles = state.tileMap;
    ASSERT_GE(tiles.side, 12u);
    ASSERT_LE(tiles.side, 30u);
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
    for (const Placement& placement : map.plan)
        EXPECT_TRUE(app->world().isFree(placement.column, placement.row))
            << "plan tile " << placement.column << ", " << placement.row;
}

TEST_P(ShippedMapTest, WithoutDefenceEveryHumanFallsWithinTwoToEightMinutes)
{
    const ShippedMap& map = GetParam();
    for (const std::uint32_t seed : Seeds)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome outcome = play(map, seed, {}, {}, 8 * StepsPerMinute + 1);
        EXPECT_TRUE(outcome.lost) << describe(outcome);
        EXPECT_EQ(outcome.ending, GameOver) << describe(outcome);
        EXPECT_GE(outcome.tick, 2 * StepsPerMinute) << describe(outcome);
        EXPECT_LE(outcome.tick, 8 * StepsPerMinute) << describe(outcome);
    }
}

TEST_P(ShippedMapTest, TheScriptedDefenceHoldsIt)
{
    const ShippedMap& map = GetParam();
    for (const std::uint32_t seed : Seeds)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome outcome = play(map, seed, map.plan, map.answer, 12 * StepsPerMinute);
        EXPECT_TRUE(outcome.held) << describe(outcome);
        EXPECT_EQ(outcome.ending, Victory) << describe(outcome);
        EXPECT_GT(outcome.humans, 0u);
        // The harder maps are held with more than turrets: other buildings or jumps in time.
        if (map.harder)
        {
            EXPECT_TRUE(outcome.kindsBuilt.size() > 1 || outcome.jumps > 0) << describe(outcome);
        }
    }
}

TEST_P(HarderMapTest, TurretsAloneWithoutJumpsDoNotHoldIt)
{
    // The same plan with a turret in place of every other building, and no jumps.
    std::vector<Placement> turrets = GetParam().plan;
    for (Placement& placement : turrets)
        placement.type = TurretSite;
    for (const std::uint32_t seed : Seeds)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome outcome = play(GetParam(), seed, turrets, {}, 12 * StepsPerMinute);
        EXPECT_FALSE(outcome.held) << describe(outcome);
        EXPECT_NE(outcome.ending, Victory) << describe(outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapTest, ::testing::ValuesIn(Maps), mapName);

INSTANTIATE_TEST_SUITE_P(Maps, HarderMapTest, ::testing::ValuesIn(harderMaps()), mapName);
