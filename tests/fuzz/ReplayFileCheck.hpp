// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/MapCatalog.hpp"
#include "replay/ReplayChecksum.hpp"
#include "replay/ReplayReader.hpp"
#include "replay/SavedGames.hpp"
#include "support/ApplicationDriver.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

/// How a replay file went: whether it was read, and the first thing that broke.
struct ReplayFileCheck
{
    bool read = false;   ///< The reader took the bytes as they are
    bool fitted = true;  ///< Every action read was carried out in the game (when read)
    std::string problem; ///< Empty when nothing broke
};

/// Plays a replay that was read in the real game, for at most the given steps: the only error
/// allowed is the one for an action that does not fit the game.
inline void playReadReplay(const Replay& replay, int steps, ReplayFileCheck& check)
{
    try
    {
        Application app(replay);
        for (int i = 0; i < steps && app.gameState() == Playing; ++i)
        {
            app.handleEvents({});
            app.step();
        }
    }
    catch (const ReplayError&)
    {
        check.fitted = false;
    }
}

/// Most steps played that a saved game read is continued for: one that says more is read, but
/// continuing it would take the fuzzer's whole time.
constexpr std::uint32_t MostContinuedSteps = 20 * 60 * 60;

/// Continues a saved game that was read in the real game as the title screen's Continue does: it
/// is put in the data folder as the saved game of its map, which the game opens on, and played on
/// for the given steps. The only error allowed is the one for an action that does not fit.
inline void continueReadGame(const Replay& game, int steps, ReplayFileCheck& check)
{
    if (!game.playedSteps || *game.playedSteps > MostContinuedSteps)
        return;
    try
    {
        {
            std::ofstream map("fuzzed-map.txt", std::ios::trunc);
            map << game.map.side << '\n';
            for (unsigned row = 0; row < game.map.side; ++row)
                for (unsigned column = 0; column < game.map.side; ++column)
                    map << static_cast<int>(game.map.at(column, row)) << (column + 1 == game.map.side ? '\n' : ' ');
        }
        Replay saved = game;
        saved.mapName = MapCatalog::choiceOf("fuzzed-map.txt").name;
        if (!SavedGames().keep(saved))
        {
            check.problem = "the saved game could not be written";
            return;
        }
        Application app(std::string("fuzzed-map.txt"));
        if (!app.keeper().offered())
        {
            check.problem = "a saved game that was read is not offered";
            return;
        }
        app.apply(Command::of(Command::Kind::Continue));
        app.handleEvents({});
        app.apply(Command::of(Command::Kind::Pause));
        for (int i = 0; i < steps && app.gameState() == Playing; ++i)
        {
            app.handleEvents({});
            app.step();
        }
    }
    catch (const ReplayError&)
    {
        check.fitted = false;
    }
}

/// Longest refusal message a replay file may get.
constexpr std::size_t MostRefusalCharacters = 200;

/// Reads the bytes as a replay file, and again with their own checksum line after them (so that
/// what follows the checksum test is reached); what either gives is played for 600 steps in the
/// real game, in the game directory the process stands in, and a saved game (a game in play)
/// continued for 300 more. Shared by the fuzzer and the replay
/// of its corpus and finds. A refusal is no problem; any other error, or a crash, is one.
inline ReplayFileCheck checkReplayFile(const std::string& bytes)
{
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(replayChecksum(bytes)));
    ReplayFileCheck check;
    for (const std::string& text : {bytes, bytes + line})
    {
        try
        {
            const Replay replay = ReplayReader::read(text);
            check.read = check.read || text.size() == bytes.size();
            playReadReplay(replay, 600, check);
            continueReadGame(replay, 300, check);
        }
        catch (const ReplayError& error)
        {
            // A refusal is said on the terminal: one short line, no byte of the file raw in it.
            const std::string message = error.what();
            const bool printable =
                std::all_of(message.begin(), message.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= ' ' && c != '\x7f'; });
            if (!printable || message.size() > MostRefusalCharacters)
                check.problem =
                    "refused with a message that is not one short printable line: " + message.substr(0, 200);
        }
        catch (const std::exception& error)
        {
            check.problem = std::string("unexpected error: ") + error.what();
        }
    }
    return check;
}
