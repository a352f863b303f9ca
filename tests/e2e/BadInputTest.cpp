// SPDX-License-Identifier: GPL-3.0-or-later

// Every bad input the real game can meet: each asset file missing in turn, asset files that are
// not what their names say, and maps that cannot be used. Each must end the game with its one
// "EXCEPTION: " line as the last thing on the standard error stream and exit status 1: never a
// crash, never a hang, and never in the middle of a game: every asset is read before the title
// shows, so no game is played. Several games run at once to keep the time down.

#include "e2e/EverythingHappensMap.hpp"
#include "e2e/ExceptionLine.hpp"
#include "support/EnvironmentVariable.hpp"
#include "support/GameDirectory.hpp"
#include "support/GameProcess.hpp"
#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace
{
/// One bad input: how to spoil the game's directory, and the message the game must end with.
struct BadInput
{
    std::string what;                                ///< What is wrong
    std::function<void(const GameDirectory&)> spoil; ///< Makes it wrong
    std::string message;                             ///< The text after "EXCEPTION: "
    std::vector<std::string> unset = {};             ///< Variables of the environment the game does not get
};

std::string resourceMessage(const std::string& path)
{
    return "Failed to load resource \"[FromFile] assets/" + path + "\"";
}

/// The message of an asset that cannot be loaded, given relative to assets/.
std::string assetMessage(const std::string& path)
{
    return path == "music/music1.ogg" ? "Music music1.ogg could not be loaded." : resourceMessage(path);
}

BadInput missing(const std::string& path)
{
    return {"missing " + path, [path](const GameDirectory& directory) { directory.removeAsset(path); },
            assetMessage(path)};
}

BadInput unreadable(const std::string& path)
{
    return {"unreadable " + path,
            [path](const GameDirectory& directory) { directory.writeAsset(path, "this is not what the name says\n"); },
            assetMessage(path)};
}

/// The message of a game that finds no display.
const std::string NoDisplayMessage = "Quarantide needs a graphical display: none could be opened (is DISPLAY set?)";

/// An asset, given relative to assets/, replaced by a folder holding a good copy of it (the sound
/// and music readers, given a folder, read on for ever).
BadInput folderAsset(const std::string& path)
{
    return {path + " is a folder",
            [path](const GameDirectory& directory)
            {
                const std::filesystem::path asset = directory.path() / "assets" / path;
                std::filesystem::rename(asset, directory.path() / "kept");
                std::filesystem::create_directory(asset);
                std::filesystem::rename(directory.path() / "kept", asset / asset.filename());
            },
            assetMessage(path)};
}

/// A file of the game's directory replaced by a named pipe that nothing writes to: opening it for
/// reading would wait for ever.
BadInput namedPipe(const std::string& path, const std::string& message)
{
    return {path + " is a pipe",
            [path](const GameDirectory& directory)
            {
                const std::filesystem::path file = directory.path() / path;
                std::filesystem::remove(file);
                if (mkfifo(file.c_str(), 0644) != 0)
                    throw std::runtime_error("cannot make the pipe " + file.string());
            },
            message};
}

BadInput badMap(const std::string& what, const std::string& text)
{
    return {what, [text](const GameDirectory& directory) { directory.writeMap(text); },
            "Map TileMap.txt could not be loaded."};
}

/// One game started on a bad input.
struct Trial
{
    const BadInput* input = nullptr;          ///< What it tries
    std::unique_ptr<GameDirectory> directory; ///< Its working directory
    std::unique_ptr<GameProcess> game;        ///< The game
    sf::Clock clock;                          ///< Time since it started
    std::optional<int> status;                ///< Exit status once ended
};

/// The game stopped with status 1 and its one message last on the standard error stream.
void checkEnding(const Trial& trial)
{
    SCOPED_TRACE(trial.input->what);
    ASSERT_TRUE(trial.status.has_value()) << "the game did not stop within a minute\n" << trial.game->errorOutput();
    EXPECT_EQ(*trial.status, 1);
    EXPECT_TRUE(endsWithExceptionLine(trial.game->errorOutput(), trial.input->message));
}

/// Starts games on the inputs, at most `parallel` running at a time, until every input has been
/// tried, and waits for them to end (a minute at most each). No game is played: each one's
/// window, if it shows, is never looked for, so they can share the display.
void runTrials(const std::vector<BadInput>& inputs, std::size_t parallel, std::vector<std::unique_ptr<Trial>>& trials)
{
    const sf::Time limit = sf::seconds(60);
    const std::size_t first = trials.size();
    std::size_t running = 0;
    for (std::size_t next = 0; next < inputs.size() || running > 0;)
    {
        if (next < inputs.size() && running < parallel)
        {
            auto trial = std::make_unique<Trial>();
            trial->input = &inputs[next++];
            trial->directory = std::make_unique<GameDirectory>(EverythingHappensMap);
            trial->input->spoil(*trial->directory);
            trial->game = std::make_unique<GameProcess>(GameLaunch{{}, trial->input->unset});
            trial->clock.restart();
            trials.push_back(std::move(trial));
            ++running;
            continue;
        }
        running = 0;
        for (std::size_t i = first; i < trials.size(); ++i)
        {
            Trial& trial = *trials[i];
            if (!trial.status && trial.clock.getElapsedTime() < limit)
                trial.status = trial.game->waitForExit(sf::milliseconds(10));
            running += trial.status || trial.clock.getElapsedTime() >= limit ? 0 : 1;
        }
    }
}

/// Runs a game for every input, several at a time, and checks how each ended.
void tryAll(const std::vector<BadInput>& inputs, std::size_t parallel)
{
    // The directories are left in the reverse order of their making, so that each returns the
    // test to the directory it was made in.
    std::vector<std::unique_ptr<Trial>> trials;
    runTrials(inputs, parallel, trials);
    for (const auto& trial : trials)
        checkEnding(*trial);
    while (!trials.empty())
        trials.pop_back();
}
} // namespace

TEST(BadInput, EveryMissingAssetStopsTheGameWithItsMessage)
{
    // Every texture, the font and every sound are read when the game starts, the music when its
    // loop starts: each is reported before the title shows, none waits for play to need it.
    std::vector<BadInput> inputs;
    for (const char* name : {"floor.png", "block.png", "human.png", "zombie.png", "turret.png", "barricade.png",
                             "mine.png", "build.png", "particle.png", "corpse.png", "projectile.png"})
        inputs.push_back(missing(std::string("textures/") + name));
    inputs.push_back(missing("fonts/sansation.ttf"));
    inputs.push_back(missing("music/music1.ogg"));
    for (const char* name : {"turret-shoot.wav", "zombie-hit.wav", "zombie-attack.wav", "zombie-turret.wav",
                             "turret-destroy.wav", "mine-destroy.wav"})
        inputs.push_back(missing(std::string("sounds/") + name));
    ASSERT_EQ(inputs.size(), 19u);
    tryAll(inputs, 4);
}

TEST(BadInput, UnreadableAssetsAndUnusableMapsStopTheGameWithTheirMessage)
{
    tryAll({unreadable("textures/turret.png"),
            unreadable("fonts/sansation.ttf"),
            unreadable("music/music1.ogg"),
            unreadable("sounds/zombie-hit.wav"),
            {"missing map", [](const GameDirectory& directory) { directory.removeMap(); },
             "Map TileMap.txt could not be loaded."},
            badMap("empty map", ""),
            badMap("side 0", "0"),
            badMap("side 300", "300\n1 1 1\n"),
            badMap("side -4294967295", "-4294967295\n1\n"),
            badMap("text before the side", "eight\n1 1 1 1 1 1 1 1\n")},
           4);
}

TEST(BadInput, FoldersPipesAndAMissingDisplayStopTheGameWithTheirMessage)
{
    tryAll({namedPipe("TileMap.txt", "Map TileMap.txt could not be loaded."),
            {"TileMap.txt is a folder",
             [](const GameDirectory& directory)
             {
                 directory.removeMap();
                 std::filesystem::create_directory(directory.path() / "TileMap.txt");
             },
             "Map TileMap.txt could not be loaded."},
            folderAsset("textures/floor.png"),
            folderAsset("textures/zombie.png"),
            folderAsset("fonts/sansation.ttf"),
            folderAsset("music/music1.ogg"),
            namedPipe("assets/music/music1.ogg", assetMessage("music/music1.ogg")),
            folderAsset("sounds/turret-shoot.wav"),
            {"no display", [](const GameDirectory&) {}, NoDisplayMessage, {"DISPLAY"}},
            // The window comes before the map: without a display, that is what the game says.
            {"no display and no map",
             [](const GameDirectory& directory) { directory.removeMap(); },
             NoDisplayMessage,
             {"DISPLAY"}}},
           4);
}

TEST(BadInput, WithoutASoundDeviceABadMusicOrSoundFileStillStopsTheGame)
{
    // OpenAL finds no driver of that name, so the game plays silently, but it still reads the
    // track and every sound effect before its title shows.
    const EnvironmentVariable noDevice("ALSOFT_DRIVERS", "no-such-driver");
    tryAll({missing("music/music1.ogg"), unreadable("music/music1.ogg"), folderAsset("music/music1.ogg"),
            namedPipe("assets/music/music1.ogg", assetMessage("music/music1.ogg")), missing("sounds/mine-destroy.wav"),
            unreadable("sounds/zombie-hit.wav")},
           4);
}

TEST(BadInput, AMapWithTextInTheMiddleIsReadUpToTheText)
{
    // Reading stops at "x": tile (1, 1) is the wall the file gives and tile (1, 2) its floor, tile
    // (1, 3) keeps the floor of a fresh map although the file goes on to ask for walls everywhere.
    // The tiles compared lie left of the banner a map without humans shows over the map.
    GameDirectory directory("6\n1 1 1 1 1 1\n1 1 1 1 1 1\n1 0 1 1 1 1\n1 x 1 1 1 1 1 1 1 1 1 1 1 1\n");
    PlayedGame game;
    ASSERT_TRUE(game.startsPlay());
    const auto sameTile = [](const sf::Image& image, sf::Vector2i a, sf::Vector2i b)
    {
        int differing = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                differing +=
                    near(image.getPixel(30 * a.x + x, 30 * a.y + y), image.getPixel(30 * b.x + x, 30 * b.y + y)) ? 0
                                                                                                                 : 1;
        return differing < 10;
    };
    // Once the title screen is gone, the tiles show as they are.
    const std::optional<sf::Image> image =
        game.waitFor([&](const sf::Image& shot) { return besideTheMapIs(shot, Black); }, sf::seconds(20));
    ASSERT_TRUE(image) << "the click did not start the game";
    EXPECT_TRUE(sameTile(*image, {1, 1}, {0, 0})) << "tile (1, 1) is not a wall";
    EXPECT_TRUE(sameTile(*image, {1, 3}, {1, 2})) << "tile (1, 3) is not floor";
    EXPECT_FALSE(sameTile(*image, {0, 0}, {1, 2})) << "walls and floor look alike";
    EXPECT_TRUE(game.quits());
}

TEST(BadInput, AVeryLargeZombiePictureStillMakesTheIconAndPlays)
{
    // The window's icon is made from the zombie picture: one as large as this is more than the X
    // server takes as an icon. Drawn as it is, it shows a zombie of the usual size, alone in the
    // middle of much transparency, so that the screen still tells the title from play.
    GameDirectory directory;
    sf::Image zombie;
    zombie.create(2048, 2048, sf::Color::Transparent);
    for (unsigned y = 1012; y < 1036; ++y)
        for (unsigned x = 1012; x < 1036; ++x)
            zombie.setPixel(x, y, sf::Color(60, 160, 60));
    ASSERT_TRUE(zombie.saveToFile((directory.path() / "assets/textures/zombie.png").string()));

    PlayedGame game;
    ASSERT_TRUE(game.startsPlay());
    ASSERT_TRUE(game.waitFor([](const sf::Image& shot) { return besideTheMapIs(shot, Black); }, sf::seconds(20)))
        << "the click did not start the game\n"
        << game.errorOutput();
    EXPECT_TRUE(game.quits());
}
