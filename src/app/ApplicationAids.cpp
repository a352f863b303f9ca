// The Application's aids to the player drawn over the world and the head-up display: the
// placement preview and its tooltip, turret reach, building health, status labels, the live
// population, the timeline entry preview, the bite marks of the future left behind, the defeat
// banner and the title screen's map chooser.

#include "app/Application.hpp"

#include "app/DefeatBanner.hpp"
#include "app/JumpCaption.hpp"
#include "app/LeftBehindCaption.hpp"
#include "sim/TileType.hpp"

std::optional<PlacementPreview> Application::placementPreview() const
{
    if (m_gameState != Playing || m_selectedBuildType == NoBuildType || !m_pointer)
        return std::nullopt;
    // Where a click would reach the timeline bar, the build menu or the offer to give up, it
    // builds nothing.
    if (m_hud.timelineEntryAt(*m_pointer) || m_hud.buildButtonAt(*m_pointer) ||
        (m_hud.giveUpAt(*m_pointer) && giveUpOffered()))
        return std::nullopt;
    const std::optional<TileCoords> tile = mapTileAt(*m_pointer);
    if (!tile)
        return std::nullopt;
    const PlacementCheck check = m_session.checkPlacement(*tile, m_selectedBuildType);
    PlacementPreview preview{m_selectedBuildType,
                             tile->column,
                             tile->row,
                             check == PlacementCheck::Allowed,
                             placementRefusalText(check),
                             {}};
    if (m_selectedBuildType == TurretSite)
        preview.sight = m_session.world().turretSight(*tile);
    return preview;
}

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

std::vector<BiteMark> Application::biteMarks() const
{
    if (m_gameState != Playing)
        return {};
    return bites().marksAhead(timeline().current(), tickCount());
}

void Application::drawMapAids()
{
    if (m_gameState != Playing || !m_pointer)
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
            m_renderer.drawTooltip(preview->refusal, centre * m_mapScale + sf::Vector2f(18.f, -30.f));
        return;
    }

    // Pointing at a turret shows how far it reaches.
    if (const std::optional<TileCoords> tile = mapTileAt(*m_pointer))
    {
        for (const Turret& turret : m_session.world().state.turrets)
        {
            const std::optional<TileCoords> turretTile =
                m_session.world().state.tileMap.tileAtPosition(turret.position);
            if (turretTile && turretTile->column == tile->column && turretTile->row == tile->row)
            {
                m_renderer.drawRange(turret.position, TurretRange);
                break;
            }
        }
    }
}

void Application::drawTitleAids()
{
    if (m_gameState != Title)
        return;
    m_renderer.drawObjective();
    const MapChoice& map = m_maps[m_mapIndex];
    const std::optional<GameResult> best = bestOf(map);
    m_renderer.drawMapChooser(map, m_session.world().state, best ? best->stars() : 0,
                              m_records.describeBest(mapIdentity()), m_hud.previousMapButton, m_hud.nextMapButton,
                              m_hud.mapArrows);
}

void Application::drawBuildingHealth()
{
    for (const Turret& turret : m_session.world().state.turrets)
    {
        if (turret.health < TurretHealth)
            m_renderer.drawHealthBar(turret.position, static_cast<float>(turret.health) / TurretHealth);
    }
    for (const Barricade& barricade : m_session.world().state.barricades)
    {
        if (barricade.health < BarricadeHealth)
            m_renderer.drawHealthBar(barricade.position, static_cast<float>(barricade.health) / BarricadeHealth);
    }
}

void Application::drawHudAids()
{
    if (m_gameState != Playing)
        return;

    // The live population under the gold, then the status labels.
    const float width = static_cast<float>(m_renderer.targetSize().x);
    const WorldState& state = m_session.world().state;
    m_renderer.drawPopulation(state.humans.size(), state.zombies.size(), state.corpses.size(), {width - 114.f, 52.f});
    sf::Vector2f labelPosition(width - 100.f, 112.f);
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

    drawDefeatBanner();

    if (const std::optional<int> entry = previewedEntry())
    {
        for (const TimelineEntry& record : m_hud.entries)
        {
            if (record.summary.index != *entry)
                continue;
            const JumpQuote quote = quoteJump(*entry);
            const bool available = quote.possible && quote.cost <= m_session.world().gold;
            m_renderer.drawTimelinePreview(*timeline().find(*entry), record.rect, previewCaption(*entry), available);
            break;
        }
    }
}

void Application::drawBiteMarks()
{
    for (const BiteMark& mark : biteMarks())
        m_renderer.drawBiteMark(mark.position, mark.secondsAhead, mark.opacity);
}

void Application::drawDefeatBanner()
{
    const std::optional<DefeatOutlook> outlook = defeatOutlook();
    if (!outlook)
        return;
    m_renderer.drawDefeatBanner(m_hud.defeatBanner, defeatBannerLines(*outlook), m_hud.giveUpButton,
                                !outlook->affordable);
}
