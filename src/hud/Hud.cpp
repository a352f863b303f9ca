// SPDX-License-Identifier: GPL-3.0-or-later

#include "hud/Hud.hpp"

#include "hud/HudRenderer.hpp"
#include "hud/KeyLine.hpp"
#include "sim/DefenceRules.hpp"
#include "sim/PlacementRules.hpp"

namespace
{
/// Tooltip of a building type's button.
const char* buttonTooltip(int type)
{
    switch (type)
    {
    case TurretSite:
        return "Build a turret";
    case BarricadeSite:
        return "Build a barricade";
    case MineSite:
        return "Build a mine";
    default:
        return "";
    }
}

/// Line under a building type's price: a barricade blocks nothing, whatever it looks like.
const char* buttonNote(int type)
{
    return type == BarricadeSite ? "Bait, not a wall" : "";
}

/// What pointing at a building type's button tells of it: the rules a player would not guess.
std::string buttonHint(int type)
{
    switch (type)
    {
    case TurretSite:
        return "Shoots the nearest zombie it sees within " + std::to_string(static_cast<int>(TurretRange)) +
               " pixels.\nIt sees past wall corners that its shots bounce off.";
    case BarricadeSite:
        return "Bait, not a wall: zombies walk over buildings,\n"
               "and attack it only when no human is near them.";
    case MineSite:
        return "Kills the first zombie that comes near, and is used up.";
    default:
        return "";
    }
}

template <typename Record> const Record* recordAt(const std::vector<Record>& records, sf::Vector2f point)
{
    for (const Record& record : records)
    {
        if (record.rect.contains(point))
            return &record;
    }
    return nullptr;
}
} // namespace

Hud::Hud(HudRenderer& renderer) : m_renderer(renderer)
{
    // The end screens' buttons in a row centred below their lines of figures, "Play again" in
    // the middle, the row short enough to leave the screen's sides bare; one more button is one
    // more line here.
    const sf::Vector2f size(m_renderer.targetSize());
    const struct
    {
        EndChoice choice;
        const char* label;
        float width;
    } row[] = {
        {EndChoice::Maps, "Maps", 80.f}, {EndChoice::PlayAgain, "Play again", 180.f}, {EndChoice::Quit, "Quit", 80.f}};
    const float gap = 12.f;
    float rowWidth = -gap;
    for (const auto& button : row)
        rowWidth += button.width + gap;
    float left = (size.x - rowWidth) * 0.5f;
    for (const auto& button : row)
    {
        endButtons.push_back(
            {button.choice, button.label, sf::FloatRect(left, size.y - 150.f, button.width, EndButtonHeight)});
        left += button.width + gap;
    }
    // Centred at the top, clear of the figures and of the buttons below them.
    watchReplayButton = sf::FloatRect((size.x - WatchReplaySize.x) * 0.5f, 24.f, WatchReplaySize.x, WatchReplaySize.y);
    // Between the map's best result and the big text.
    endScreenStars = sf::Vector2f(size.x * 0.5f, size.y * 0.5f - 36.f);

    // In the side panel, right of the map's room of 690 pixels with a gap, and under the build
    // menu and a watched replay's label, down to just above the timeline bar: the banner hides
    // none of the map. The "Give up" button is centred at its foot.
    const float bannerLeft = 704.f;
    const float bannerTop = 460.f;
    defeatBanner = sf::FloatRect(bannerLeft, bannerTop, size.x - bannerLeft - 10.f,
                                 size.y - TimelineEntrySize.y - 20.f - bannerTop);
    giveUpButton =
        sf::FloatRect(defeatBanner.left + (defeatBanner.width - GiveUpSize.x) * 0.5f,
                      defeatBanner.top + defeatBanner.height - GiveUpSize.y - 10.f, GiveUpSize.x, GiveUpSize.y);

    // Under the gold and the live population, one under the other.
    statusLabels = sf::Vector2f(size.x - 100.f, 112.f);

    // In the side panel under the build menu, in line with the buttons' texts.
    replayLabel = sf::Vector2f(size.x - BuildButtonSize.x * 3.f - 20.f, 400.f);

    // Either side of the chosen map's miniature, at the top of the title screen.
    const float arrowTop = 130.f;
    previousMapButton = sf::FloatRect(size.x * 0.5f - 150.f - MapArrowSize.x, arrowTop, MapArrowSize.x, MapArrowSize.y);
    nextMapButton = sf::FloatRect(size.x * 0.5f + 150.f, arrowTop, MapArrowSize.x, MapArrowSize.y);
}

void Hud::addBuildButton(int type, int slot)
{
    const float width = static_cast<float>(m_renderer.targetSize().x);

    BuildButton button;
    button.type = type;
    button.cost = buildingPrice(type);
    button.tooltip = buttonTooltip(type);
    button.note = buttonNote(type);
    button.hint = buttonHint(type);
    button.rect = sf::FloatRect(width - BuildButtonSize.x - 20.f,
                                (BuildButtonSize.y + 20.f) * static_cast<float>(slot) + 200.f - 10.f, BuildButtonSize.x,
                                BuildButtonSize.y);
    const int pictureWidth = static_cast<int>(BuildButtonSize.x);
    const int pictureHeight = static_cast<int>(BuildButtonSize.y);
    button.textureRect = sf::IntRect(0, slot * pictureHeight, pictureWidth, pictureHeight);
    buttons.push_back(button);
}

void Hud::setTimeline(const std::vector<SnapshotSummary>& summaries, int current)
{
    entries.clear();
    const float height = static_cast<float>(m_renderer.targetSize().y);
    for (std::size_t i = 0; i < summaries.size(); ++i)
    {
        TimelineEntry entry;
        entry.summary = summaries[i];
        entry.rect = sf::FloatRect(static_cast<float>(i) * TimelineEntrySize.x + 20.f,
                                   height - TimelineEntrySize.y - 10.f, TimelineEntrySize.x, TimelineEntrySize.y);
        entry.current = summaries[i].index == current;
        entry.ahead = summaries[i].index > current;
        entries.push_back(entry);
    }
}

std::optional<int> Hud::timelineEntryAt(sf::Vector2f point) const
{
    if (const TimelineEntry* entry = recordAt(entries, point))
        return entry->summary.index;
    return std::nullopt;
}

std::optional<int> Hud::buildButtonAt(sf::Vector2f point) const
{
    if (const BuildButton* button = recordAt(buttons, point))
        return button->type;
    return std::nullopt;
}

void Hud::clearButtonSelection()
{
    for (BuildButton& button : buttons)
        button.selected = false;
}

std::optional<int> Hud::mapArrowAt(sf::Vector2f point) const
{
    if (!mapArrows)
        return std::nullopt;
    if (previousMapButton.contains(point))
        return -1;
    if (nextMapButton.contains(point))
        return 1;
    return std::nullopt;
}

std::optional<EndChoice> Hud::endButtonAt(sf::Vector2f point) const
{
    if (const EndScreenButton* button = recordAt(endButtons, point))
        return button->choice;
    return std::nullopt;
}

float Hud::noticeTop(GameState screen) const
{
    // On the title screen between its credits and its line of keys; on the end screens under
    // their "Watch replay" button, which stands at the top.
    if (screen == Title)
        return static_cast<float>(m_renderer.targetSize().y) - 128.f;
    if (screen == GameOver || screen == Victory)
        return watchReplayButton.top + watchReplayButton.height + 8.f;
    return 12.f;
}

bool Hud::giveUpAt(sf::Vector2f point) const
{
    return giveUpButton.contains(point);
}

bool Hud::watchReplayAt(sf::Vector2f point) const
{
    return replayOffered && watchReplayButton.contains(point);
}

void Hud::draw(GameState screen)
{
    // The present entry goes on top of its neighbours, so its thick outline shows whole.
    const TimelineEntry* present = nullptr;
    for (const TimelineEntry& entry : entries)
    {
        if (entry.current)
            present = &entry;
        else
            m_renderer.drawTimelineEntry(entry);
    }
    if (present)
        m_renderer.drawTimelineEntry(*present);

    // A watched game is played by its recording alone: the menu is greyed out, and the replay
    // says what it is and which keys it answers.
    for (BuildButton button : buttons)
    {
        button.dimmed = replayWatched;
        m_renderer.drawBuildButton(button);
    }
    if (replayWatched && screen == Playing)
        m_renderer.drawReplayLabel(ReplayLabel, keyLine(ReplayLine, ReplayLineBetween, keys), replayLabel);

    if (screen == Title)
        m_renderer.drawTitleScreen(keyLine(ControlsLine, ControlsLineBetween, keys));
    if (screen == GameOver)
        m_renderer.drawGameOverScreen();
    if (screen == Victory)
        m_renderer.drawVictoryScreen();
    if (screen == GameOver || screen == Victory)
    {
        m_renderer.drawEndScreenDetails(mapLines, results, endButtons, endScreenReady,
                                        keyLine(EndScreenLine, EndScreenLineBetween, keys));
        m_renderer.drawStars(stars, endScreenStars, EndScreenStarSize);
        if (replayOffered)
            m_renderer.drawWatchReplayButton(watchReplayButton);
    }
}
