// SPDX-License-Identifier: GPL-3.0-or-later

// What the Application draws over the map to help the player: the health of damaged buildings,
// the bite marks of the future left behind by a jump back, the placement preview with its
// tooltip and the tiles a turret would cover, and the reach of the turret pointed at.

#include "app/Application.hpp"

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
    // The click's own rule: what the preview shows is what a click there would do.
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

std::vector<BiteMark> Application::biteMarks() const
{
    if (m_gameState != Playing)
        return {};
    return bites().marksAhead(timeline().current(), tickCount());
}

void Application::drawMapOverlay()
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
