// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/PictureView.hpp"
#include "support/GameProcess.hpp"
#include "support/PlayScreen.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

/// The real game played as a player plays it: started in a folder, its window found on the X
/// display, its title screen awaited, play started with a click, and quit with Escape, its exit
/// status and error stream checked. In between it is driven with xdotool (real pointer moves,
/// clicks and key presses, which need the window focused and on top: events sent to a window
/// directly are ignored) and read back pixel by pixel from screenshots taken with ImageMagick's
/// import. Points are given in the game's 1024 x 768 picture, wherever the window shows it.
///
/// Every wait is for a state of the game (a window, a picture, an exit), never for a fixed time.
class PlayedGame
{
public:
    /// Starts the game as the launch says. Where it has a display, it starts once no game window
    /// is shown (or after ten seconds, when one stays), so that the window that shows next is
    /// known to be its own: the game's window has no property that names its process, and X gives
    /// the ids of closed windows out again.
    explicit PlayedGame(GameLaunch launch = {}) : m_shownBefore(shownOnceEmpty(launch)), m_game(std::move(launch)) {}

    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    /// Exit status once the game has ended within the time limit (128 + signal when a signal
    /// ended it); none while it runs.
    std::optional<int> waitForExit(sf::Time limit) { return m_game.waitForExit(limit); }

    /// Everything the game wrote to its standard error stream.
    std::string errorOutput() const { return m_game.errorOutput(); }

    /// The game's process id.
    pid_t pid() const { return m_game.pid(); }

    /// Everything the game wrote to its standard output stream.
    std::string standardOutput() const { return m_game.standardOutput(); }

    /// Waits for the game's window, then puts it at the top-left corner of the screen and focuses
    /// it. Fails when the game ends first or no window shows in time.
    ::testing::AssertionResult showsWindow(sf::Time limit = sf::seconds(60))
    {
        const sf::Clock clock;
        while (m_id.empty())
        {
            for (const std::string& id : shown())
            {
                if (m_shownBefore.count(id) == 0)
                    m_id = id;
            }
            if (!m_id.empty())
                break;
            if (const std::optional<int> status = m_game.waitForExit(sf::milliseconds(100)))
                return ::testing::AssertionFailure()
                       << "the game ended with status " << *status << " before its window showed:\n"
                       << errorStart();
            if (clock.getElapsedTime() > limit)
                return ::testing::AssertionFailure() << "no game window within " << limit.asSeconds() << " s:\n"
                                                     << errorStart();
        }
        // The window may still be settling where it was created: move it until it stays put.
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            xdotool("windowmove " + m_id + " 0 0");
            if (run("xdotool getwindowgeometry " + m_id).find("Position: 0,0") != std::string::npos)
                break;
            sf::sleep(sf::milliseconds(100));
        }
        focus();
        return ::testing::AssertionSuccess();
    }

    /// The window's X id, empty until showsWindow() found it.
    const std::string& windowId() const { return m_id; }

    /// Waits for the window and for its title screen, seen right of the map's room where the
    /// title's backdrop alone darkens the black window, whatever the map's size.
    ::testing::AssertionResult showsTitle(sf::Time limit = sf::seconds(60))
    {
        if (::testing::AssertionResult window = showsWindow(limit); !window)
            return window;
        if (!waitFor([](const sf::Image& image) { return besideTheMapIs(image, TitleOverBlack); }, limit))
            return ::testing::AssertionFailure() << "no title screen:\n" << errorStart();
        return ::testing::AssertionSuccess();
    }

    /// Waits for the title screen, clicks it away (at a point clear of its map chooser) and
    /// presses the key given, if any, straight after; then waits until the title's backdrop has
    /// gone: the game plays, or has already ended on its end screen.
    ::testing::AssertionResult startsPlay(const std::string& key = "")
    {
        if (::testing::AssertionResult title = showsTitle(); !title)
            return title;
        if (key.empty())
            click(TitleClick);
        else
            clickAndPress(TitleClick, key);
        if (!waitFor([](const sf::Image& image) { return !besideTheMapIs(image, TitleOverBlack); }, sf::seconds(30)))
            return ::testing::AssertionFailure() << "the click did not start the game:\n" << errorStart();
        return ::testing::AssertionSuccess();
    }

    /// Presses Escape and checks that the game quits cleanly.
    ::testing::AssertionResult quits()
    {
        // On a loaded machine the focus, and with it the key, can miss the window: the key is
        // pressed again until the game ends or the time is up.
        for (int presses = 0; presses < 5; ++presses)
        {
            press("Escape");
            if (m_game.waitForExit(sf::seconds(5)))
                break;
        }
        return endsCleanly();
    }

    /// Waits for the game to end, and checks that it ended with status 0 and without an
    /// "EXCEPTION:" line on its error stream.
    ::testing::AssertionResult endsCleanly(sf::Time limit = sf::seconds(30))
    {
        const std::optional<int> status = m_game.waitForExit(limit);
        if (!status)
            return ::testing::AssertionFailure() << "the game did not end within " << limit.asSeconds() << " s";
        if (*status != 0)
            return ::testing::AssertionFailure() << "the game ended with status " << *status << ":\n" << errorStart();
        if (errorOutput().find("EXCEPTION:") != std::string::npos)
            return ::testing::AssertionFailure() << "the game ended with status 0 after an exception:\n"
                                                 << errorStart();
        return ::testing::AssertionSuccess();
    }

    /// Raises and focuses the window, waiting until the focus has arrived.
    void focus() const { xdotool("windowraise " + m_id + " windowfocus --sync " + m_id); }

    /// Moves the pointer to a point of the picture.
    void moveTo(sf::Vector2i point) const { xdotool("mousemove " + screenPoint(point)); }

    /// Moves the pointer to a point of the picture and clicks the left button there.
    void click(sf::Vector2i point) const { xdotool("mousemove " + screenPoint(point) + " click 1"); }

    /// Clicks the left button at a point of the picture and presses a key straight after, in one
    /// run of xdotool: the game gets both within a few steps of each other.
    void clickAndPress(sf::Vector2i point, const std::string& key) const
    {
        focus();
        xdotool("mousemove " + screenPoint(point) + " click 1 key " + key);
    }

    /// Clicks the left button at each point of the picture in turn, in one go: the clicks reach
    /// the game within moments of each other.
    void clickEach(const std::vector<sf::Vector2i>& points) const
    {
        std::string arguments;
        for (const sf::Vector2i& point : points)
            arguments += "mousemove " + screenPoint(point) + " click 1 ";
        xdotool(arguments);
    }

    /// Presses and releases a key (an xdotool key name, such as "Escape" or "shift+minus") in the
    /// focused window.
    void press(const std::string& key) const
    {
        focus();
        xdotool("key " + key);
    }

    /// Resizes the window, as a player dragging its border would.
    void resize(sf::Vector2u size) const
    {
        xdotool("windowsize " + m_id + " " + std::to_string(size.x) + " " + std::to_string(size.y));
    }

    /// What the window shows now; an empty image when it cannot be read (the window is gone).
    sf::Image screenshot() const
    {
        // Named after the process too: X servers give out the same window ids, and test runs on
        // other displays of the machine take screenshots at the same time.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("quarantide-shot-" + std::to_string(getpid()) + "-" + m_id + ".png");
        sf::Image image;
        run("timeout 10 import -window " + m_id + " png:" + file.string() + " 2>/dev/null");
        if (std::filesystem::exists(file))
        {
            // An unreadable file leaves the image empty, which callers treat as no picture.
            if (!image.loadFromFile(file.string()))
                image = sf::Image();
            std::filesystem::remove(file);
        }
        return image;
    }

    /// Takes screenshots until one of a window of the size given (the picture's own, unless the
    /// window was made another) satisfies the condition, or the time runs out; returns that
    /// screenshot, or none.
    template <typename Condition>
    std::optional<sf::Image> waitFor(Condition condition, sf::Time limit,
                                     sf::Vector2u size = {PictureWidth, PictureHeight}) const
    {
        const sf::Clock clock;
        do
        {
            const sf::Image image = screenshot();
            if (image.getSize() == size && condition(image))
                return image;
            sf::sleep(sf::milliseconds(50));
        } while (clock.getElapsedTime() < limit);
        return std::nullopt;
    }

    /// Ids of the game windows shown on the display now.
    static std::set<std::string> shown()
    {
        std::set<std::string> ids;
        std::istringstream lines(run("timeout 10 xdotool search --onlyvisible --name '^Quarantide$' 2>/dev/null"));
        for (std::string id; std::getline(lines, id);)
            ids.insert(id);
        return ids;
    }

    /// Runs a shell command and returns its standard output without the final line break.
    static std::string run(const std::string& command) { return GameProcess::run(command); }

private:
    /// Where a click on the title screen starts play: clear of the map chooser's arrows and of
    /// the map's room, so that it works for every map.
    static inline const sf::Vector2i TitleClick{600, 500};

    /// Bytes of the error stream a failure message shows at most.
    static constexpr std::size_t MaxErrorsShown = 4096;

    /// The game windows shown once none is, or after ten seconds when some stay; none when the
    /// game is started without a display.
    static std::set<std::string> shownOnceEmpty(const GameLaunch& launch)
    {
        for (const std::string& variable : launch.unset)
        {
            if (variable == "DISPLAY")
                return {};
        }
        const sf::Clock clock;
        std::set<std::string> ids = shown();
        while (!ids.empty() && clock.getElapsedTime() < sf::seconds(10))
        {
            sf::sleep(sf::milliseconds(50));
            ids = shown();
        }
        return ids;
    }

    /// The screen pixel, as xdotool's "X Y", that shows a point of the picture: the window stands
    /// at the screen's top-left corner and shows the picture through the game's own view for its
    /// size.
    std::string screenPoint(sf::Vector2i point) const
    {
        sf::Vector2f mapped(point);
        const std::string geometry = run("timeout 10 xdotool getwindowgeometry " + m_id + " 2>/dev/null");
        unsigned width = 0;
        unsigned height = 0;
        const std::size_t at = geometry.find("Geometry: ");
        if (at != std::string::npos && std::sscanf(geometry.c_str() + at, "Geometry: %ux%u", &width, &height) == 2 &&
            width > 0 && height > 0)
        {
            const sf::View view = pictureView({width, height});
            const sf::FloatRect viewport = view.getViewport();
            const sf::Vector2f topLeft = view.getCenter() - view.getSize() / 2.f;
            mapped.x = (viewport.left + (mapped.x - topLeft.x) / view.getSize().x * viewport.width) * width;
            mapped.y = (viewport.top + (mapped.y - topLeft.y) / view.getSize().y * viewport.height) * height;
        }
        return std::to_string(static_cast<int>(mapped.x)) + " " + std::to_string(static_cast<int>(mapped.y));
    }

    /// The start of the error stream, for a failure message: a flood is told by its first lines.
    std::string errorStart() const
    {
        const std::string errors = errorOutput();
        return errors.size() <= MaxErrorsShown ? errors : errors.substr(0, MaxErrorsShown) + "[...]\n";
    }

    /// Runs xdotool, given at most ten seconds (a focus that never arrives must not hang the test).
    static void xdotool(const std::string& arguments) { run("timeout 10 xdotool " + arguments + " 2>/dev/null"); }

    std::set<std::string> m_shownBefore; ///< Game windows shown when it started, none of them its own
    GameProcess m_game;                  ///< The game's process
    std::string m_id;                    ///< X window id, empty until found
};
