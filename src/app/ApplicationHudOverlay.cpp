// SPDX-License-Identifier: GPL-3.0-or-later

// What the Application draws over the head-up display and the screens: the live population and
// the status labels, the defeat banner, the miniature of the timeline entry pointed at with its
// caption, and the title screen's objective and map chooser.

#include "app/Application.hpp"

#include "hud/DefeatBanner.hpp"
#include "hud/JumpCaption.hpp"
#include "hud/LeftBehindCaption.hpp"

std::optional<int> Application::previewedEntry() const
{
    if (m_gameState != Playing || !m_pointer)
        return std::nullopt;
    const std::optional<int> entry = m_hud.timelineEntryAt(*m_pointer);
    if (!entry)
        return std::nullopt;
    const WorldState* state = timeline().find(*entry);
    if (!state || state->tileMap.side == 0)
        return std::nullopt;
    return entry;
}

std::string Application::previewCaption(int index) const
{
    const WorldState* state = timeline().find(index);
    const JumpQuote quote = quoteJump(index);
    // Ahead of the present lies the future a jump back left behind: shown for what it held,
    // though a jump there re-plays the game from now instead of bringing it back.
    if (state && index > timeline().current())
        return leftBehindCaption(state->humans.size(), quote);
    // A jump the gold cannot pay for says what it needs, and that its refund comes only after.
    if (quote.possible && quote.cost > m_session.world().gold)
        return unaffordableJumpCaption(quote);
    return jumpCaption(quote, false);
}

void Application::drawHudOverlay()
{
    if (m_gameState != Playing)
        return;

    // The live population under the gold, then the status labels.
    const float width = static_cast<float>(m_renderer.targetSize().x);
    const WorldState& state = m_session.world().state;
    m_renderer.drawPopulation(state.humans.size(), state.zombies.size(), state.corpses.size(), {width - 114.f, 52.f});
    sf::Vector2f labelPosition = m_hud.statusLabels;
    if (m_paused)
    {
        m_renderer.drawLabel("Paused", labelPosition);
        labelPosition.y += 20.f;
    }
    if (m_speed != 1)
    {
        m_renderer.drawLabel("Speed " + std::to_string(m_speed) + "x", labelPosition);
        labelPosition.y += 20.f;
    }
    if (m_muted)
        m_renderer.drawLabel("Muted", labelPosition);

    // While every human is lost, the banner that tells what is left; a watched game, played by its
    // recording alone, offers no giving up.
    if (const std::optional<DefeatOutlook> outlook = defeatOutlook())
        m_renderer.drawDefeatBanner(m_hud.defeatBanner, defeatBannerLines(*outlook), m_hud.giveUpButton,
                                    !outlook->affordable && !watching());

    if (const std::optional<int> entry = previewedEntry())
    {
        for (const TimelineEntry& record : m_hud.entries)
        {
            if (record.summary.index != *entry)
                continue;
            m_renderer.drawTimelinePreview(*timeline().find(*entry), record.rect, previewCaption(*entry),
                                           m_session.canJump(*entry));
            break;
        }
    }
}

void Application::drawTitleOverlay()
{
    if (m_gameState != Title)
        return;
    if (m_muted)
        m_renderer.drawLabel("Muted", m_hud.statusLabels);
    m_renderer.drawObjective();
    const MapChoice& map = m_maps[m_mapIndex];
    const std::optional<GameResult> best = bestOf(map);
    m_renderer.drawMapChooser(map, m_session.world().state, best ? best->stars() : 0,
                              m_records.describeBest(mapIdentity()), m_hud.previousMapButton, m_hud.nextMapButton,
                              m_hud.mapArrows);
}
