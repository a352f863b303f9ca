#pragma once

#include "support/GameProcess.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

/// The game's window on the X display, driven as a player would with xdotool (real pointer
/// moves, clicks and key presses, which need the window focused and on top: events sent to a
/// window directly are ignored) and read back pixel by pixel from screenshots taken with
/// ImageMagick's import. The window is moved to the screen's top-left corner, so that screen and
/// window pixels coincide.
class GameWindow
{
public:
    /// Ids of the game windows shown on the display now.
    static std::set<std::string> shown()
    {
        std::set<std::string> ids;
        std::istringstream lines(GameProcess::run("xdotool search --onlyvisible --name '^Quarantide$' 2>/dev/null"));
        for (std::string id; std::getline(lines, id);)
            ids.insert(id);
        return ids;
    }

    /// Waits until no game window is shown, so that the next one to appear belongs to the game
    /// started next (X reuses the ids of closed windows, so ids alone cannot tell games apart).
    /// Returns whether the display became free in time.
    static bool waitForEmptyDisplay(sf::Time limit)
    {
        sf::Clock clock;
        while (!shown().empty())
        {
            if (clock.getElapsedTime() > limit)
                return false;
            sf::sleep(sf::milliseconds(50));
        }
        return true;
    }

    /// Waits for the game's window (the only one shown, see waitForEmptyDisplay), then puts it
    /// at the top-left corner and focuses it. found() tells whether it appeared in time; it does
    /// not if the game ends first.
    GameWindow(GameProcess& game, sf::Time limit) : m_game(game)
    {
        sf::Clock clock;
        while (m_id.empty() && clock.getElapsedTime() < limit)
        {
            const std::set<std::string> ids = shown();
            if (!ids.empty())
                m_id = *ids.begin();
            else if (m_game.waitForExit(sf::milliseconds(100)))
                return;
        }
        if (m_id.empty())
            return;
        // The window may still be settling where it was created: move it until it stays put.
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            xdotool("windowmove " + m_id + " 0 0");
            if (GameProcess::run("xdotool getwindowgeometry " + m_id).find("Position: 0,0") != std::string::npos)
                break;
            sf::sleep(sf::milliseconds(100));
        }
        focus();
    }

    /// Whether the window appeared.
    bool found() const { return !m_id.empty(); }

    /// The window's id.
    const std::string& id() const { return m_id; }

    /// Raises and focuses the window, waiting until the focus has arrived.
    void focus() const { xdotool("windowraise " + m_id + " windowfocus --sync " + m_id); }

    /// Moves the pointer to a window pixel.
    void moveTo(int x, int y) const { xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

    /// Moves the pointer to a window pixel and clicks the left button there.
    void click(int x, int y) const { xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"); }

    /// Clicks the left button at a window pixel and presses a key straight after, in one run of
    /// xdotool: the game gets both within a few steps of each other.
    void clickAndPress(int x, int y, const std::string& key) const
    {
        focus();
        xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1 key " + key);
    }

    /// Clicks the left button at each point in turn, in one go: the clicks reach the game
    /// within moments of each other.
    void clickEach(const std::vector<sf::Vector2i>& points) const
    {
        std::string arguments;
        for (const sf::Vector2i& point : points)
            arguments += "mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1 ";
        xdotool(arguments);
    }

    /// Presses and releases a key in the focused window.
    void press(const std::string& key) const
    {
        focus();
        xdotool("key " + key);
    }

    /// What the window shows now; an empty image when it cannot be read (the window is gone).
    sf::Image screenshot() const
    {
        // Named after the process too: X servers give out the same window ids, and test runs on
        // other displays of the machine take screenshots at the same time.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("quarantide-shot-" + std::to_string(getpid()) + "-" + m_id + ".png");
        sf::Image image;
        GameProcess::run("timeout 10 import -window " + m_id + " png:" + file.string() + " 2>/dev/null");
        if (std::filesystem::exists(file))
        {
            // An unreadable file leaves the image empty, which callers treat as no picture.
            if (!image.loadFromFile(file.string()))
                image = sf::Image();
            std::filesystem::remove(file);
        }
        return image;
    }

    /// Takes screenshots until one of the full window satisfies the condition or the time runs
    /// out; returns that screenshot, or none.
    template <typename Condition> std::optional<sf::Image> waitFor(Condition condition, sf::Time limit) const
    {
        sf::Clock clock;
        do
        {
            const sf::Image image = screenshot();
            if (image.getSize() == sf::Vector2u(1024, 768) && condition(image))
                return image;
            sf::sleep(sf::milliseconds(50));
        } while (clock.getElapsedTime() < limit);
        return std::nullopt;
    }

private:
    /// Runs xdotool, given at most ten seconds (a focus that never arrives must not hang the test).
    static void xdotool(const std::string& arguments)
    {
        GameProcess::run("timeout 10 xdotool " + arguments + " 2>/dev/null");
    }

    GameProcess& m_game; ///< The game the window belongs to
    std::string m_id;    ///< X window id, empty until found
};

/// True when every channel of the two colours differs by at most the tolerance.
inline bool near(sf::Color a, sf::Color b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// Number of pixels of the area whose colour is near the given one.
inline int pixelsNear(const sf::Image& image, sf::IntRect area, sf::Color color, int tolerance = 2)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += near(image.getPixel(x, y), color, tolerance) ? 1 : 0;
    return count;
}

/// Number of pixels of the area that differ between two pictures by more than the tolerance.
inline int pixelsChanged(const sf::Image& a, const sf::Image& b, sf::IntRect area, int tolerance = 8)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += near(a.getPixel(x, y), b.getPixel(x, y), tolerance) ? 0 : 1;
    return count;
}
