// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

/// The palettes of the colours that tell the player something: as the game was designed, and two
/// kept apart for the players who see red and green, or blue and yellow, alike.
enum class PaletteChoice
{
    Designed,
    RedGreen,
    BlueYellow
};

/// Every palette, in the order the palette key goes through them.
inline constexpr std::array<PaletteChoice, 3> PaletteChoices = {PaletteChoice::Designed, PaletteChoice::RedGreen,
                                                                PaletteChoice::BlueYellow};

/// A palette's name in the settings file: "designed", "red-green" or "blue-yellow".
constexpr std::string_view paletteName(PaletteChoice choice)
{
    switch (choice)
    {
    case PaletteChoice::RedGreen:
        return "red-green";
    case PaletteChoice::BlueYellow:
        return "blue-yellow";
    case PaletteChoice::Designed:
        break;
    }
    return "designed";
}

/// The palette of the name in the settings file; none for any other text.
constexpr std::optional<PaletteChoice> paletteNamed(std::string_view name)
{
    for (const PaletteChoice choice : PaletteChoices)
    {
        if (paletteName(choice) == name)
            return choice;
    }
    return std::nullopt;
}

/// The palette after this one, the first again after the last.
constexpr PaletteChoice nextPalette(PaletteChoice choice)
{
    for (std::size_t i = 0; i + 1 < PaletteChoices.size(); ++i)
    {
        if (PaletteChoices[i] == choice)
            return PaletteChoices[i + 1];
    }
    return PaletteChoices.front();
}
