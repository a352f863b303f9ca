#pragma once

#include <SFML/System/Vector2.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

/// The positions of a container's entities sorted into square cells over the map, so that the
/// update steps' searches ("the nearest zombie within 20 pixels") look only at the entities of
/// the cells around the searcher instead of the whole container.
///
/// Every search gives what a scan of the whole container in order gives: the squared distance of
/// each candidate is worked out the same way, dx * dx + dy * dy of the candidate's position minus
/// the searcher's, in single precision; it is compared strictly with the limit; and of equally
/// near candidates the first in container order wins. The cells only spare looking at entities
/// that cannot be within the limit.
class SpatialGrid
{
public:
    /// A position within the limit of a search.
    struct Candidate
    {
        float squaredDistance; ///< From the searcher
        int index;             ///< Place of the entity in its container
    };

    /// Sorts the positions of the container's entities into cells over a square area of the given
    /// side, from the origin; a position outside the area counts to the nearest border cell.
    template <typename Container> void build(const Container& entities, float areaSide)
    {
        m_positions.clear();
        for (const auto& entity : entities)
            m_positions.push_back(entity.position);
        sort(areaSide);
    }

    /// True when the container's entities stand where they stood at the last build, in the same
    /// number and order, so that the cells are still right.
    template <typename Container> bool matches(const Container& entities) const
    {
        if (entities.size() != m_positions.size())
            return false;
        std::size_t i = 0;
        for (const auto& entity : entities)
        {
            if (!samePosition(entity.position, m_positions[i++]))
                return false;
        }
        return true;
    }

    /// Number of positions sorted in.
    std::size_t size() const { return m_positions.size(); }

    /// Index of the entity nearest to the point with a squared distance below the limit (the
    /// first in container order among equally near ones), or -1 when there is none.
    int nearest(sf::Vector2f from, float limit) const;

    /// The smallest index of an entity with a squared distance below the limit from the point
    /// for which accept(index) is true, or -1.
    template <typename Accept> int first(sf::Vector2f from, float limit, Accept accept) const
    {
        int found = -1;
        forEachWithin(from, limit,
                      [&found, &accept](float, int index)
                      {
                          if ((found < 0 || index < found) && accept(index))
                              found = index;
                      });
        return found;
    }

    /// Every entity with a squared distance below the limit from the point, nearest first and,
    /// among equally near ones, in container order.
    void within(sf::Vector2f from, float limit, std::vector<Candidate>& out) const;

private:
    /// An entity's position in its cell.
    struct Item
    {
        sf::Vector2f position; ///< Where the entity stands
        int index;             ///< Place of the entity in its container
    };

    /// Bit-for-bit equality, so that a not-a-number position matches itself.
    static bool samePosition(sf::Vector2f a, sf::Vector2f b);

    /// Sorts m_positions into the cells.
    void sort(float areaSide);

    /// Column (or row) of the cell holding a coordinate, held to the grid.
    int cellOf(float coordinate) const;

    /// Calls visit(squaredDistance, index) for each entity below the limit, cell by cell.
    template <typename Visit> void forEachWithin(sf::Vector2f from, float limit, Visit visit) const
    {
        // Far-off or not-a-number searchers are within no limit, as in a plain scan.
        if (m_items.empty() || !std::isfinite(from.x) || !std::isfinite(from.y) || !(limit > 0.f))
            return;
        // A candidate within the limit lies less than the square root of it away along each axis;
        // the margin covers the rounding of the differences and of the cell arithmetic.
        const float reach = std::sqrt(limit) * 1.001f + 1.f;
        const int left = cellOf(from.x - reach);
        const int right = cellOf(from.x + reach);
        const int top = cellOf(from.y - reach);
        const int bottom = cellOf(from.y + reach);
        for (int row = top; row <= bottom; ++row)
        {
            // The cells of a row lie side by side in m_items: one span per row.
            const std::uint32_t begin = m_cellStart[static_cast<std::size_t>(row * m_cells + left)];
            const std::uint32_t end = m_cellStart[static_cast<std::size_t>(row * m_cells + right + 1)];
            for (std::uint32_t i = begin; i < end; ++i)
            {
                const Item& item = m_items[i];
                const sf::Vector2f offset = item.position - from;
                const float squaredDistance = offset.x * offset.x + offset.y * offset.y;
                if (squaredDistance < limit)
                    visit(squaredDistance, item.index);
            }
        }
    }

    std::vector<sf::Vector2f> m_positions;  ///< Positions in container order, as sorted in
    std::vector<Item> m_items;              ///< Positions cell by cell, rows from the top; in a cell in container order
    std::vector<std::uint32_t> m_cellStart; ///< Start of each cell's items in m_items, and the end
    std::vector<int> m_cellOfPosition;      ///< Cell of each position while sorting, -1 for none
    int m_cells = 1;                        ///< Cells along each side
    float m_cellsPerPixel = 0.f;            ///< Inverse of the cell side
};
