// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/Progression.hpp"

#include <optional>

std::size_t firstMapNotWon(const std::vector<MapChoice>& maps, const RecordBook& records)
{
    for (std::size_t index = 0; index < maps.size(); ++index)
    {
        // A record kept only by name counts too, when none has the map's content key.
        const std::optional<GameResult> best = records.best({maps[index].name, maps[index].contentKey});
        if (!best || !best->won)
            return index;
    }
    // An empty list also gives 0, which is then no valid index.
    return 0;
}
