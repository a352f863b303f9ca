// SPDX-License-Identifier: GPL-3.0-or-later

// The build keys on French and German keyboards: the key that carries 1 (2, 3), pressed without
// Shift through the X server with the display's layout switched, chooses the turret (the
// barricade, the mine). It switches the layout of the whole display and presses keys wherever
// the focus is, so it runs with the end-to-end tests, one at a time; the layout is put back after.

#include "app/ApplicationFixture.hpp"
#include "support/PlayedGame.hpp"

#include "sim/TileType.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
/// The value of one field of `setxkbmap -query` ("layout", "variant"); empty when it has none.
std::string layoutField(const std::string& field)
{
    return PlayedGame::run("setxkbmap -query | sed -n 's/^" + field + ": *//p'");
}

/// The display's keyboard layout as it was, put back when the test ends.
class LayoutKept
{
public:
    LayoutKept() : m_layout(layoutField("layout")), m_variant(layoutField("variant")) {}

    ~LayoutKept()
    {
        const std::string layout = m_layout.empty() ? "us" : m_layout;
        std::system(("setxkbmap -layout '" + layout + "' -variant '" + m_variant + "'").c_str());
    }

    LayoutKept(const LayoutKept&) = delete;
    LayoutKept& operator=(const LayoutKept&) = delete;

private:
    std::string m_layout;  ///< The layouts, as setxkbmap names them ("us", "us,de")
    std::string m_variant; ///< Their variants, if any
};

class KeyboardLayout : public ApplicationFixture
{
protected:
    /// Presses a key through the X server, by the symbol the layout gives it without Shift, and
    /// hands the game the events its window receives up to the key's press. False when the
    /// press has not come within half a minute.
    bool pressThroughTheServer(const std::string& keysym)
    {
        const std::string window = std::to_string(app->window().getSystemHandle());
        if (std::system(("xdotool windowfocus --sync " + window + " key " + keysym).c_str()) != 0)
            return false;
        std::vector<sf::Event> events;
        bool pressed = false;
        const sf::Clock waited;
        while (!pressed && waited.getElapsedTime() < sf::seconds(30))
        {
            sf::Event event;
            while (app->window().pollEvent(event))
            {
                events.push_back(event);
                pressed = pressed || event.type == sf::Event::KeyPressed;
            }
            if (!pressed)
                sf::sleep(sf::milliseconds(5));
        }
        app->handleEvents(events);
        return pressed;
    }
};

TEST_F(KeyboardLayout, TheTopRowDigitKeysChooseTheBuildingsOnFrenchAndGermanKeyboards)
{
    if (std::system("command -v setxkbmap >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "setxkbmap is missing: the keyboard layouts cannot be switched";
    const LayoutKept kept;
    struct Case
    {
        const char* layout;
        std::vector<const char*> digitKeys; ///< The symbols of the keys carrying 1, 2 and 3, unshifted
    };
    // On a French keyboard the three keys give "&", "é" and '"' without Shift.
    const Case cases[] = {{"fr", {"ampersand", "eacute", "quotedbl"}}, {"de", {"1", "2", "3"}}};
    const int buildings[] = {TurretSite, BarricadeSite, MineSite};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        start(RoomWithAWallMap);
        clickAt({500.f, 500.f});
        ASSERT_EQ(app->gameState(), Playing);
        // The game's window is open meanwhile, so the display keeps the layout.
        ASSERT_EQ(std::system((std::string("setxkbmap ") + c.layout).c_str()), 0);
        ASSERT_EQ(layoutField("layout"), c.layout);
        for (std::size_t i = 0; i < c.digitKeys.size(); ++i)
        {
            ASSERT_TRUE(pressThroughTheServer(c.digitKeys[i])) << c.digitKeys[i];
            EXPECT_EQ(app->selectedBuildType(), buildings[i]) << c.digitKeys[i];
        }
    }
}

} // namespace
