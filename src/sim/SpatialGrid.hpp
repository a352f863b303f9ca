// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/NearestCandidate.hpp"

#include <SFML/System/Vector2.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

/// The positions of a container's entities sorted into square cells over the map, so that a
/// search among them ("the nearest human within 100 pixels", "the zombies within a turret's
/// range", "the first living zombie a projectile touches") looks only at the entities of the
/// cells around the searcher instead of the whole container.
///
/// A search gives what a scan of the whole container in order gives: the squared distance of
/// each candidate is worked out the same way (squaredDistance), it is compared strictly with the
/// limit, and of equally near candidates the first in container order wins. The cells only spare
/// looking at entities that cannot be within the limit.
class SpatialGrid
{
public:
    /// Sorts the positions of the container's entities into cells over a square area of the given
    /// side, from the origin; a position outside the area counts to the nearest border cell.
    template <typename Container> void build(const Container& entities, float areaSide)
    {
        m_incoming.clear();
        for (const auto& entity : entities)
            m_incoming.push_back(entity.position);
        sortIfMoved(areaSide);
    }

    /// The same for positions given in order, the first counting as index 0.
    void build(const std::vector<sf::Vector2f>& positions, float areaSide)
    {
        m_incoming.assign(positions.begin(), positions.end());
        sortIfMoved(areaSide);
    }

    /// Index of the entity nearest to the point with a squared distance below the limit (the
    /// first in container order among equally near ones), or -1 when there is none.
    int nearest(sf::Vector2f from, float limit) const;

    /// What nearest(from, limit) gives, looked for first within the nearer limit: anything found
    /// there is nearer than all that lies beyond it, so the wider look is needed only when nothing
    /// is. Pays where the searchers mostly have a candidate close by.
    int nearestLookingNearFirst(sf::Vector2f from, float nearLimit, float limit) const
    {
        if (nearLimit < limit)
        {
            const int near = nearest(from, nearLimit);
            if (near >= 0)
                return near;
        }
        return nearest(from, limit);
    }

    /// Calls visit(index, squaredDistance) for every entity whose squared distance from the point
    /// lies below the limit, cell by cell: not in container order.
    template <typename Visit> void forEachWithin(sf::Vector2f from, float limit, Visit visit) const
    {
        Cells cells;
        if (!cellsAround(from, limit, cells))
            return;
        // The cells of a row lie side by side in m_items: one span per row.
        for (int row = cells.top; row <= cells.bottom; ++row)
            visitCell(static_cast<std::size_t>(row * m_cells + cells.left), from, limit, visit,
                      static_cast<std::size_t>(row * m_cells + cells.right));
    }

private:
    /// Calls visit(index, squaredDistance) for every entity of the filled cell (or row of cells
    /// from it, up to the last) whose squared distance from the point lies below the limit.
    template <typename Visit>
    void visitCell(std::size_t cell, sf::Vector2f from, float limit, Visit& visit, std::size_t last) const
    {
        const std::uint32_t end = m_cellStart[last + 1];
        for (std::uint32_t i = m_cellStart[cell]; i < end; ++i)
        {
            const Item& item = m_items[i];
            const float distance = squaredDistance(from, item.position);
            if (distance < limit)
                visit(item.index, distance);
        }
    }

    /// An entity's position in its cell.
    struct Item
    {
        sf::Vector2f position; ///< Where the entity stands
        int index;             ///< Place of the entity in its container
    };

    /// The block of cells a search looks at, first and last columns and rows.
    struct Cells
    {
        int left;   ///< First column
        int right;  ///< Last column
        int top;    ///< First row
        int bottom; ///< Last row
    };

    /// The cells holding every entity that can lie within the limit of the point; false when
    /// there is nothing to look at.
    bool cellsAround(sf::Vector2f from, float limit, Cells& cells) const;

    /// Takes m_incoming as the positions and sorts them into the cells, unless they and the area
    /// are those sorted last, to the bit: things that stand still are not sorted again.
    void sortIfMoved(float areaSide);

    /// An entity kept for the cells, with its cell.
    struct Picked
    {
        Item item; ///< Its position and place
        int cell;  ///< Its cell, row by row
    };

    /// Finds the cell of a position in the grid laid out.
    struct Locator
    {
        float cellsPerPixel; ///< Inverse of the cell side
        float lastCell;      ///< Column (or row) of the last cell
        int cellsPerSide;    ///< Cells along each side

        /// The cell holding the position, row by row, held to the grid.
        int cellOf(sf::Vector2f position) const
        {
            return cellIn(position.y, cellsPerPixel, lastCell) * cellsPerSide +
                   cellIn(position.x, cellsPerPixel, lastCell);
        }
    };

    /// Lays the cells out over a square area of the given side.
    void layOut(float areaSide);

    /// The locator of the cells laid out.
    Locator locator() const { return {m_cellsPerPixel, static_cast<float>(m_cells - 1), m_cells}; }

    /// Sorts m_positions into the cells laid out for the area.
    void sort(float areaSide);

    /// Sorts the entities picked into the cells, by the cell each was picked with.
    void fillCells();

    /// Number of cells laid out.
    std::size_t cellCount() const { return static_cast<std::size_t>(m_cells) * static_cast<std::size_t>(m_cells); }

    /// Column (or row) of the cell holding a coordinate, held to the cells from 0 to the last, of
    /// cells of the given inverse side.
    static int cellIn(float coordinate, float cellsPerPixel, float lastCell)
    {
        // Held to the grid without a branch, as every sorted position goes through here: the
        // maximum puts a negative or not-a-number cell at 0, the minimum one beyond the last
        // into the last.
        const float cell = std::max(0.f, coordinate * cellsPerPixel);
        return static_cast<int>(std::min(cell, lastCell));
    }

    std::vector<sf::Vector2f> m_incoming;   ///< Positions given to build, before they are compared
    std::vector<sf::Vector2f> m_positions;  ///< Positions in container order, as sorted in
    float m_areaSide = -1.f;                ///< Side of the area sorted over
    std::vector<Item> m_items;              ///< Positions cell by cell, rows from the top; in a cell in container order
    std::vector<std::uint32_t> m_cellStart; ///< Start of each filled cell's items in m_items, and the end
    std::vector<Picked> m_picked;           ///< The entities kept, with their cells, while sorting; never shrinks
    std::size_t m_pickedCount = 0;          ///< How many of m_picked are kept
    int m_cells = 1;                        ///< Cells along each side
    float m_cellsPerPixel = 0.f;            ///< Inverse of the cell side
};
