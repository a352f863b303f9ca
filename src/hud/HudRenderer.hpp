// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

struct BuildButton;
struct EndScreenButton;
struct TimelineEntry;

/// What the Hud needs of the Renderer: the size of the picture it lays out for, and the drawing
/// of its timeline bar, build menu and screens.
class HudRenderer
{
public:
    virtual ~HudRenderer() = default;

    /// Size of the picture drawn, in its own pixels (a window of another size shows it scaled).
    virtual sf::Vector2u targetSize() const = 0;

    /// Draws one entry of the timeline bar: frame, number and population bars.
    virtual void drawTimelineEntry(const TimelineEntry& entry) = 0;

    /// Draws one build button, its texts coloured by whether the last gold shown affords it, or
    /// the whole button greyed out when it is dimmed.
    virtual void drawBuildButton(const BuildButton& button) = 0;

    /// Draws the label of a watched replay with the line of its keys under it, from the position.
    virtual void drawReplayLabel(const std::string& label, const std::string& keys, sf::Vector2f position) = 0;

    /// Draws the title screen over the whole target, with the line of the controls at its foot.
    virtual void drawTitleScreen(const std::string& controls) = 0;

    /// Draws the game-over screen over the whole target.
    virtual void drawGameOverScreen() = 0;

    /// Draws the victory screen over the whole target.
    virtual void drawVictoryScreen() = 0;

    /// Draws what both end screens show around their big text: the map's lines above it; the
    /// lines of figures, the row of buttons and the line of the keys below it. The buttons are
    /// dimmed until the screen is ready to take clicks and keys.
    virtual void drawEndScreenDetails(const std::vector<std::string>& mapLines, const std::vector<std::string>& lines,
                                      const std::vector<EndScreenButton>& buttons, bool ready,
                                      const std::string& keys) = 0;

    /// Draws the end screens' "Watch replay" button.
    virtual void drawWatchReplayButton(const sf::FloatRect& rect) = 0;

    /// Draws a row of the most stars a game can earn, centred on the point, each star the given
    /// size across: the earned ones in gold, the others dark.
    virtual void drawStars(int earned, sf::Vector2f centre, float size) = 0;
};
