// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hud/BuildButton.hpp"
#include "hud/EndScreenButton.hpp"
#include "hud/GameState.hpp"
#include "hud/KeyMap.hpp"
#include "hud/TimelineEntry.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

class HudRenderer;

/// Layout and hit testing of the head-up display: the timeline bar and the build menu.
class Hud
{
public:
    /// Size of one timeline entry, in pixels.
    static inline const sf::Vector2f TimelineEntrySize{20.f, 60.f};
    /// Size of one build button, in pixels.
    static inline const sf::Vector2f BuildButtonSize{70.f, 50.f};
    /// Size of the title screen's arrow buttons that change the map, in pixels.
    static inline const sf::Vector2f MapArrowSize{36.f, 36.f};
    /// Size of the end screens' "Watch replay" button, in pixels.
    static inline const sf::Vector2f WatchReplaySize{180.f, 32.f};
    /// Size of one star of the end screens' row, in pixels.
    static constexpr float EndScreenStarSize = 30.f;
    /// Size of the defeat banner's "Give up" button, in pixels.
    static inline const sf::Vector2f GiveUpSize{140.f, 32.f};
    /// Height of the end screens' buttons, in pixels.
    static constexpr float EndButtonHeight = 40.f;

    /// Draws through the renderer and reads the window size from it.
    explicit Hud(HudRenderer& renderer);

    /// Appends the button of a building type in the given slot of the menu.
    void addBuildButton(int type, int slot);

    /// Lays the timeline bar out again, one entry per summary, oldest first.
    void setTimeline(const std::vector<SnapshotSummary>& summaries, int current);

    /// Index of the timeline entry under the point, if any.
    std::optional<int> timelineEntryAt(sf::Vector2f point) const;

    /// Type of the build button under the point, if any.
    std::optional<int> buildButtonAt(sf::Vector2f point) const;

    /// Clears the selection mark of every button.
    void clearButtonSelection();

    /// -1 or +1 when the point lies on the title screen's arrow to the previous or the next map,
    /// if there is more than one map to choose from.
    std::optional<int> mapArrowAt(sf::Vector2f point) const;

    /// What the end screens' button under the point does, if a button lies there.
    std::optional<EndChoice> endButtonAt(sf::Vector2f point) const;

    /// Top of a notice on the screen the game is on, such as a volume just changed: at the top in
    /// play and on the end screens, and on the title screen below its texts, clear of the map's
    /// name at its top.
    float noticeTop(GameState screen) const;

    /// True when the point lies on the defeat banner's "Give up" button.
    bool giveUpAt(sf::Vector2f point) const;

    /// True when the point lies on the end screens' "Watch replay" button, while it is offered.
    bool watchReplayAt(sf::Vector2f point) const;

    /// Draws the timeline bar (the present entry last), the build menu (dimmed while a replay is
    /// watched, whose label then shows under it) and the overlay of the screen the game is on:
    /// the title, the game-over or the victory screen.
    void draw(GameState screen);

    std::vector<std::string> results;   ///< Lines of figures under the end screens' big text
    std::vector<std::string> mapLines;  ///< The map's name and best result, above the big text
    int stars = 0;                      ///< Stars the game earned, shown on the end screens
    sf::Vector2f endScreenStars;        ///< Centre of the end screens' row of stars
    sf::Vector2f statusLabels;          ///< Top-left corner of the labels such as "Paused" and "Muted"
    sf::FloatRect defeatBanner;         ///< The banner beside the map while every human is lost
    sf::FloatRect giveUpButton;         ///< The defeat banner's "Give up" button, at its foot
    sf::FloatRect watchReplayButton;    ///< The end screens' "Watch replay" button
    bool replayOffered = false;         ///< The end screens offer to watch the game again
    bool replayWatched = false;         ///< A recorded game is played back: it takes no building
    sf::Vector2f replayLabel;           ///< Top-left corner of a watched replay's label, under the build menu
    sf::FloatRect previousMapButton;    ///< The title screen's arrow to the previous map
    sf::FloatRect nextMapButton;        ///< The title screen's arrow to the next map
    bool mapArrows = false;             ///< There is more than one map to choose from
    std::vector<TimelineEntry> entries; ///< The timeline bar, oldest first
    std::vector<BuildButton> buttons;   ///< The build menu, in slot order
    KeyMap keys;                        ///< The keys the keys lines name

    /// The end screens' buttons, in a row from the left.
    std::vector<EndScreenButton> endButtons;
    /// The end screen takes clicks and keys: its buttons are lit.
    bool endScreenReady = false;

private:
    HudRenderer& m_renderer; ///< Draws the records and knows the window size
};
