// SPDX-License-Identifier: GPL-3.0-or-later

// Long scripted games, with building, jumps back and forward jumps, replayed with fixed seeds on
// every shipped map (TileMap.txt and each map of maps/), on the busy map and on five maps the game
// no longer ships: the world at every recorded timeline entry must hash to the value kept in
// recorded-games/hashes.txt, so that no change to how a step is worked out can change what it
// works out, down to the last bit of a float. The shipped maps are played from where they ship;
// a map added to maps/ without a game here fails the test.
//
// To write the file anew (only when a rule is meant to change), run this test program with
// QUARANTIDE_RECORD_GAMES=1 from the repository root.

#include "session/GameSession.hpp"
#include "sim/Random.hpp"
#include "sim/TileType.hpp"
#include "support/Recorder.hpp"
#include "timeline/TimelineRules.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/// The source tree's root, with a slash.
std::string sourceDir()
{
    const char* source = std::getenv("QUARANTIDE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/";
}

/// Folder of the hashes and of the maps no longer shipped, from the source tree.
std::string recordedGamesDir()
{
    return sourceDir() + "tests/timeline/recorded-games/";
}

/// 64-bit FNV-1a over the bytes of every value fed to it.
class StateHash
{
public:
    template <typename T> void add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes)
        {
            m_value ^= byte;
            m_value *= 1099511628211ull;
        }
    }

    void addEntity(const Entity& entity)
    {
        add(entity.position.x);
        add(entity.position.y);
        add(entity.rotation);
        add(entity.health);
    }

    void addCreature(const Creature& creature)
    {
        addEntity(creature);
        add(static_cast<int>(creature.kind));
        add(static_cast<int>(creature.mode));
        add(creature.target.x);
        add(creature.target.y);
        add(creature.attackCooldown.asMicroseconds());
        add(creature.avoidTime.asMicroseconds());
    }

    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 14695981039346656037ull;
};

/// Hash of everything a world state holds.
std::uint64_t hashOf(const WorldState& state)
{
    StateHash hash;
    hash.add(state.index);
    hash.add(state.goldSpent);
    const PlayCounters& counters = state.counters;
    for (int count : {counters.turretsPlaced, counters.barricadesPlaced, counters.minesPlaced, counters.jumpsBack,
                      counters.jumpsForward, counters.jumpGoldSpent})
        hash.add(count);
    hash.add(state.tileMap.side);
    for (unsigned code : state.tileMap.tiles)
        hash.add(code);
    for (const auto* creatures : {&state.zombies, &state.humans, &state.corpses})
    {
        hash.add(creatures->size());
        for (const Creature& creature : *creatures)
            hash.addCreature(creature);
    }
    hash.add(state.turrets.size());
    for (const Turret& turret : state.turrets)
    {
        hash.addEntity(turret);
        hash.add(turret.reload.asMicroseconds());
    }
    hash.add(state.barricades.size());
    for (const Barricade& barricade : state.barricades)
        hash.addEntity(barricade);
    hash.add(state.mines.size());
    for (const Mine& mine : state.mines)
        hash.addEntity(mine);
    hash.add(state.projectiles.size());
    for (const Projectile& projectile : state.projectiles)
    {
        hash.addEntity(projectile);
        hash.add(projectile.lifetime.asMicroseconds());
    }
    return hash.value();
}

/// A scripted game: the game's own session, with a player who builds on a fixed schedule at
/// tiles chosen by a generator of its own (the game's random source is left to the game).
class ScriptedGame
{
public:
    /// With `ahead`, the future is worked out ahead, and the player clicks a later entry only
    /// once that work has reached it.
    ScriptedGame(const std::string& mapPath, std::uint32_t seed, bool ahead)
        : session((seedRandom(seed), recorder), recorder, mapPath,
                  [this](const FastForwardStep&) { return stepped(); }),
          m_chooser(seed * 2654435761u + 1u)
    {
        // Plenty of gold, so that many buildings come and go.
        session.world().gold = 2000;
        session.world().silent = true;
        session.setSpeculation(ahead);
    }

    /// Plays live for the given number of entries, building every 45 steps.
    void play(int entries)
    {
        for (int i = 0; i < entries * static_cast<int>(StepsPerEntry); ++i)
        {
            if ((session.tickCount() + 1) % 45 == 0)
                buildSomewhere();
            session.step();
            stepped();
        }
    }

    /// A click on a timeline entry.
    void jump(int index)
    {
        if (session.speculation() && index > session.timeline().current())
        {
            EXPECT_TRUE(session.speculation()->waitUntilReached(index));
        }
        session.jump(index);
    }

    /// Index of the last entry of the timeline that holds a recorded state.
    int lastRecorded() const
    {
        int last = 0;
        for (const WorldState& entry : session.timeline().snapshots())
        {
            if (entry.tileMap.side != 0)
                last = entry.index;
        }
        return last;
    }

    Recorder recorder;                 ///< Stands in for the Renderer and the sounds
    GameSession session;               ///< The game played
    std::vector<std::uint64_t> hashes; ///< Hash of every state recorded, in order

private:
    /// After every step, played or replayed: the state just recorded is hashed. Returns true:
    /// a replay goes on.
    bool stepped()
    {
        if (session.tickCount() % StepsPerEntry == 0)
            hashes.push_back(hashOf(session.world().state));
        // The recorder would otherwise hold every sound and burst of the whole game.
        recorder.clear();
        return true;
    }

    /// Builds the next type of a turret, barricade, mine cycle on the first free floor tile from
    /// a chosen one on, row by row.
    void buildSomewhere()
    {
        static const int types[] = {TurretSite, BarricadeSite, MineSite, BarricadeSite};
        const int type = types[m_builds++ % 4];
        const unsigned side = session.world().state.tileMap.side;
        const unsigned tiles = side * side;
        const unsigned start = next() % tiles;
        for (unsigned k = 0; k < tiles; ++k)
        {
            const unsigned tile = (start + k) % tiles;
            const TileCoords coords{tile % side, tile / side};
            if (session.world().isFree(coords.column, coords.row))
            {
                session.place(coords, type);
                return;
            }
        }
    }

    std::uint32_t next()
    {
        m_chooser = m_chooser * 1664525u + 1013904223u;
        return m_chooser >> 8;
    }

    int m_builds = 0;
    std::uint32_t m_chooser;
};

/// One scripted game: its map, from the source tree's root, and seed.
struct RecordedGame
{
    const char* map;
    std::uint32_t seed;
};

const RecordedGame recordedGames[] = {
    // The shipped maps.
    {"TileMap.txt", 11},
    {"maps/01-open-halls.txt", 12},
    {"maps/02-second-chance.txt", 18},
    {"maps/03-crossroads.txt", 23},
    {"maps/04-many-doors.txt", 19},
    {"maps/05-four-corners.txt", 21},
    {"maps/06-close-quarters.txt", 22},
    {"maps/07-sealed-nest.txt", 20},
    {"maps/08-last-stand.txt", 24},
    // Maps the game no longer ships, kept for the rules they exercise.
    {"tests/timeline/recorded-games/02-zombie-rooms.txt", 13},
    {"tests/timeline/recorded-games/03-long-corridors.txt", 14},
    {"tests/timeline/recorded-games/04-open-ground.txt", 15},
    {"tests/timeline/recorded-games/05-scattered-huts.txt", 16},
    {"tests/timeline/recorded-games/06-city-blocks.txt", 17},
    // Many creatures and buildings at once.
    {"tests/support/busy-map.txt", 2},
    {"tests/support/busy-map.txt", 1},
};

/// Plays the script: live play with building, a jump back and a new history over part of the
/// old one, a forward jump that replays the rest, a deep jump back and a forward jump over the
/// whole timeline, then more live play.
std::vector<std::uint64_t> playScript(const RecordedGame& game, bool ahead = false)
{
    ScriptedGame scripted(sourceDir() + game.map, game.seed, ahead);
    scripted.play(10);
    scripted.jump(4);
    scripted.play(3);
    scripted.jump(scripted.lastRecorded());
    scripted.jump(scripted.session.timeline().current() - 8);
    scripted.jump(scripted.lastRecorded());
    scripted.play(6);
    std::vector<std::uint64_t> hashes = scripted.hashes;
    // The entries the timeline keeps at the end, and the live world.
    for (const WorldState& entry : scripted.session.timeline().snapshots())
        hashes.push_back(hashOf(entry));
    hashes.push_back(hashOf(scripted.session.world().state));
    return hashes;
}

/// Name of a game in the hashes file: its map's file name and seed.
std::string gameKey(const RecordedGame& game)
{
    return std::filesystem::path(game.map).filename().string() + "#" + std::to_string(game.seed);
}

/// The hashes file: one line per game, its key and then its hashes in hexadecimal.
std::map<std::string, std::vector<std::uint64_t>> readHashes()
{
    std::map<std::string, std::vector<std::uint64_t>> games;
    std::ifstream file(recordedGamesDir() + "hashes.txt");
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string hex;
        while (words >> hex)
            games[key].push_back(std::stoull(hex, nullptr, 16));
    }
    return games;
}

TEST(RecordedGames, ReplayToTheSameWorldAtEveryEntry)
{
    if (std::getenv("QUARANTIDE_RECORD_GAMES"))
    {
        std::ofstream file(recordedGamesDir() + "hashes.txt");
        for (const RecordedGame& game : recordedGames)
        {
            file << gameKey(game);
            for (std::uint64_t hash : playScript(game))
                file << ' ' << std::hex << std::setw(16) << std::setfill('0') << hash;
            file << '\n';
        }
        ASSERT_TRUE(file.good());
        GTEST_SKIP() << "hashes written";
    }

    const auto expected = readHashes();
    for (const RecordedGame& game : recordedGames)
    {
        SCOPED_TRACE(gameKey(game));
        const auto found = expected.find(gameKey(game));
        ASSERT_NE(found, expected.end()) << "no hashes kept for this game";
        const std::vector<std::uint64_t> hashes = playScript(game);
        ASSERT_EQ(hashes.size(), found->second.size());
        for (std::size_t i = 0; i < hashes.size(); ++i)
            ASSERT_EQ(hashes[i], found->second[i]) << "first difference at recorded state " << i;
    }
}

TEST(RecordedGames, EveryShippedMapHasAGame)
{
    std::vector<std::string> shipped = {"TileMap.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "maps"))
    {
        if (entry.path().extension() == ".txt")
            shipped.push_back("maps/" + entry.path().filename().string());
    }
    ASSERT_GT(shipped.size(), 1u) << "no maps found in " << sourceDir() << "maps";
    for (const std::string& map : shipped)
    {
        bool played = false;
        for (const RecordedGame& game : recordedGames)
            played = played || map == game.map;
        EXPECT_TRUE(played) << map << " has no recorded game";
    }
}

TEST(RecordedGames, ComeToTheSameWorldsWhenTheirForwardJumpsWereWorkedOutAhead)
{
    const auto expected = readHashes();
    for (const RecordedGame& game : recordedGames)
    {
        SCOPED_TRACE(gameKey(game));
        const auto found = expected.find(gameKey(game));
        ASSERT_NE(found, expected.end()) << "no hashes kept for this game";
        const std::vector<std::uint64_t> hashes = playScript(game, true);
        ASSERT_EQ(hashes.size(), found->second.size());
        for (std::size_t i = 0; i < hashes.size(); ++i)
            ASSERT_EQ(hashes[i], found->second[i]) << "first difference at recorded state " << i;
    }
}
} // namespace
