// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PlayScreen.hpp"

#include "app/Application.hpp"
#include "hud/DefeatBanner.hpp"
#include "hud/DoubleBiteNote.hpp"
#include "hud/JumpCaption.hpp"
#include "hud/KeyLine.hpp"
#include "hud/LeftBehindCaption.hpp"
#include "sim/TileType.hpp"

PlayScreen::PlayScreen(const Application& app, Renderer& renderer, GameSession& session)
    : m_app(app), m_renderer(renderer), m_session(session)
{
}

bool PlayScreen::playing() const
{
    return m_app.gameState() == Playing;
}

std::optional<DefeatOutlook> PlayScreen::defeatOutlook() const
{
    if (!playing())
        return std::nullopt;
    return m_session.defeatOutlook();
}

bool PlayScreen::pauseOffersGiveUp() const
{
    // A watched game is played by its replay alone: its pause gives nothing up.
    return playing() && m_session.paused() && !m_app.replays().watching();
}

Command PlayScreen::clickCommand(sf::Vector2f point) const
{
    const Hud& hud = m_app.hud();
    if (m_app.replays().watching() && takeOverButton(hud).contains(point))
        return Command::of(Command::Kind::TakeOver);
    if (hud.giveUpAt(point) && giveUpButtonShown())
        return Command::of(Command::Kind::GiveUp);
    if (const std::optional<int> entry = hud.timelineEntryAt(point))
        return Command::jump(*entry);
    if (const std::optional<int> type = hud.buildButtonAt(point))
        return Command::chooseBuilding(*type);
    // A click on the map builds the chosen building; elsewhere, or with none chosen, it does
    // nothing, as a refused build does.
    const std::optional<TileCoords> tile = mapTileAt(point);
    return Command::build(tile.value_or(TileCoords{}), tile ? m_app.selectedBuildType() : NoBuildType);
}

void PlayScreen::hover(sf::Vector2f point)
{
    m_pointer = point;
    if (const std::optional<int> entry = m_app.hud().timelineEntryAt(point))
    {
        const JumpQuote quote = m_session.quoteJump(*entry);
        if (quote.possible)
            m_session.world().hoveredJumpCost = static_cast<int>(quote.cost);
    }
    else
    {
        m_session.world().hoveredJumpCost = -1;
    }
}

std::optional<TileCoords> PlayScreen::mapTileAt(sf::Vector2f point) const
{
    // A map drawn smaller is pointed at in its own, unscaled coordinates.
    return m_session.world().state.tileMap.tileAtPosition(point / m_app.mapScale());
}

std::optional<PlacementPreview> PlayScreen::placementPreview() const
{
    if (!playing() || m_app.selectedBuildType() == NoBuildType || !m_pointer)
        return std::nullopt;
    // Where a click would reach the timeline bar, the build menu or the offer to give up, it
    // builds nothing.
    if (m_app.hud().timelineEntryAt(*m_pointer) || m_app.hud().buildButtonAt(*m_pointer) ||
        (m_app.hud().giveUpAt(*m_pointer) && giveUpButtonShown()))
        return std::nullopt;
    const std::optional<TileCoords> tile = mapTileAt(*m_pointer);
    if (!tile)
        return std::nullopt;
    // The click's own rule: what the preview shows is what a click there would do.
    const PlacementCheck check = m_session.checkPlacement(*tile, m_app.selectedBuildType());
    PlacementPreview preview{m_app.selectedBuildType(),
                             tile->column,
                             tile->row,
                             check == PlacementCheck::Allowed,
                             placementRefusalText(check),
                             {}};
    if (m_app.selectedBuildType() == TurretSite)
        preview.sight = m_session.world().turretSight(*tile);
    return preview;
}

std::optional<sf::Vector2f> PlayScreen::doubleBiteShown() const
{
    if (!playing())
        return std::nullopt;
    const std::optional<Bite> bite = m_session.bites().latestDoubleBite(m_session.timeline().current());
    const unsigned now = m_session.tickCount();
    if (!bite || bite->step > now || now - bite->step >= DoubleBiteNoteSteps)
        return std::nullopt;
    return bite->position;
}

std::vector<BiteMark> PlayScreen::biteMarks() const
{
    if (!playing())
        return {};
    return m_session.bites().marksAhead(m_session.timeline().current(), m_session.tickCount());
}

void PlayScreen::drawMapOverlay()
{
    const WorldState& state = m_session.world().state;
    for (const Turret& turret : state.turrets)
    {
        if (turret.health < TurretHealth)
            m_renderer.drawHealthBar(turret.position, static_cast<float>(turret.health) / TurretHealth);
    }
    for (const Barricade& barricade : state.barricades)
    {
        if (barricade.health < BarricadeHealth)
            m_renderer.drawHealthBar(barricade.position, static_cast<float>(barricade.health) / BarricadeHealth);
    }
    for (const BiteMark& mark : biteMarks())
        m_renderer.drawBiteMark(mark.position, mark.secondsAhead, mark.opacity);
    if (const std::optional<sf::Vector2f> bitten = doubleBiteShown())
        m_renderer.drawTooltip(DoubleBiteNote, *bitten * m_app.mapScale() + sf::Vector2f(18.f, -30.f));

    if (!playing() || !m_pointer)
        return;

    if (const std::optional<PlacementPreview> preview = placementPreview())
    {
        const sf::Vector2f centre = TileMap::tileCentre(preview->column, preview->row);
        if (preview->type == TurretSite)
            m_renderer.drawTurretSight(preview->sight);
        const char* texture = preview->type == TurretSite      ? "turret.png"
                              : preview->type == BarricadeSite ? "barricade.png"
                                                               : "mine.png";
        m_renderer.drawPlacementPreview(texture, centre, preview->allowed);
        if (preview->refusal)
            m_renderer.drawTooltip(preview->refusal, centre * m_app.mapScale() + sf::Vector2f(18.f, -30.f));
        return;
    }

    // Pointing at a turret shows how far it reaches.
    if (const std::optional<TileCoords> tile = mapTileAt(*m_pointer))
    {
        for (const Turret& turret : state.turrets)
        {
            const std::optional<TileCoords> turretTile = state.tileMap.tileAtPosition(turret.position);
            if (turretTile && turretTile->column == tile->column && turretTile->row == tile->row)
            {
                m_renderer.drawRange(turret.position, TurretRange);
                break;
            }
        }
    }
}

std::optional<int> PlayScreen::previewedEntry() const
{
    if (!playing() || !m_pointer)
        return std::nullopt;
    const std::optional<int> entry = m_app.hud().timelineEntryAt(*m_pointer);
    if (!entry)
        return std::nullopt;
    const WorldState* state = m_session.timeline().find(*entry);
    if (!state || state->tileMap.side == 0)
        return std::nullopt;
    return entry;
}

std::string PlayScreen::previewCaption(int index) const
{
    const WorldState* state = m_session.timeline().find(index);
    const JumpQuote quote = m_session.quoteJump(index);
    // Ahead of the present lies the future a jump back left behind: shown for what it held,
    // though a jump there re-plays the game from now instead of bringing it back.
    if (state && index > m_session.timeline().current())
        return leftBehindCaption(state->humans.size(), quote);
    // A jump the gold cannot pay for says what it needs, and that its refund comes only after.
    if (quote.possible && quote.cost > m_session.world().gold)
        return unaffordableJumpCaption(quote);
    return jumpCaption(quote, false);
}

void PlayScreen::drawHudOverlay()
{
    if (!playing())
        return;

    // The live population under the gold, then the status labels.
    const float width = static_cast<float>(m_renderer.targetSize().x);
    const WorldState& state = m_session.world().state;
    m_renderer.drawPopulation(state.humans.size(), state.zombies.size(), state.corpses.size(), {width - 114.f, 52.f});
    sf::Vector2f labelPosition = m_app.hud().statusLabels;
    if (m_session.paused())
    {
        m_renderer.drawLabel("Paused", labelPosition);
        labelPosition.y += 20.f;
    }
    if (m_session.speed() != 1)
    {
        m_renderer.drawLabel("Speed " + std::to_string(m_session.speed()) + "x", labelPosition);
        labelPosition.y += 20.f;
    }
    if (m_app.preferences().muted())
        m_renderer.drawLabel("Muted", labelPosition);
    if (m_app.replays().watching())
        m_renderer.drawTextButton(takeOverButton(m_app.hud()), "Take over");

    // While every human is lost, the banner that tells what is left; a watched game, played by its
    // replay alone, offers no giving up. The pause offers it in any game, and says how: in a
    // banner that does not offer it already, above the button without a banner.
    const bool pauseGiveUp = pauseOffersGiveUp();
    if (const std::optional<DefeatOutlook> outlook = defeatOutlook())
    {
        const bool hopeless = !outlook->affordable && !m_app.replays().watching();
        std::vector<std::string> lines = defeatBannerLines(*outlook);
        if (pauseGiveUp && !hopeless)
            lines.push_back(std::string(PauseHeading) + " " + keyLine(PauseLine, PauseLineBetween, m_app.hud().keys));
        m_renderer.drawDefeatBanner(m_app.hud().defeatBanner, lines, m_app.hud().giveUpButton, hopeless || pauseGiveUp);
    }
    else if (pauseGiveUp)
    {
        m_renderer.drawPauseGiveUp({PauseHeading, keyLine(PauseLine, PauseLineBetween, m_app.hud().keys)},
                                   m_app.hud().giveUpButton);
    }

    // Pointing at a build button tells what its building does, left of the button's texts.
    if (m_pointer)
    {
        for (const BuildButton& button : m_app.hud().buttons)
        {
            if (button.rect.contains(*m_pointer) && !button.hint.empty())
                m_renderer.drawHintLeftOf(button.hint,
                                          {button.rect.left - 2.f * button.rect.width - 8.f, button.rect.top});
        }
    }

    if (const std::optional<int> entry = previewedEntry())
    {
        for (const TimelineEntry& record : m_app.hud().entries)
        {
            if (record.summary.index != *entry)
                continue;
            m_renderer.drawTimelinePreview(*m_session.timeline().find(*entry), record.rect, previewCaption(*entry),
                                           m_session.canJump(*entry));
            break;
        }
    }
}
