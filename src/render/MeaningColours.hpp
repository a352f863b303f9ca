// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/PaletteChoice.hpp"

#include <SFML/Graphics/Color.hpp>

#include <array>

/// The colours that tell the player something, of one palette. Every other colour of the game is
/// the same in every palette and stands in Palette.hpp.
struct MeaningColours
{
    const char* name; ///< What the palette is for, named on the screen when the player chooses it

    /// A building under the pointer where a click would place it, and where it would not.
    sf::Color placementAllowed;
    sf::Color placementRefused;
    /// A damaged building's health bar: its fill while healthy, and once low.
    sf::Color healthFull;
    sf::Color healthLow;
    /// The big title of the victory screen, and of the game-over screen (and the frame of the
    /// banner that warns of a defeat).
    sf::Color victoryText;
    sf::Color defeatText;
    /// Humans, zombies and corpses, in miniatures and in the live counts.
    sf::Color human;
    sf::Color zombie;
    sf::Color corpse;
    /// A timeline entry's bars: humans, zombies from a small share to a share of 0.8 and more,
    /// and corpses.
    sf::Color humanBar;
    sf::Color zombieBarLow;
    sf::Color zombieBarHigh;
    sf::Color corpseBar;
    /// Stars of a result: earned and missing.
    sf::Color starEarned;
    sf::Color starMissing;
};

/// Every palette, in the order of PaletteChoices. The palette as designed keeps the game's own
/// colours; the others change only what their players could not tell apart. Each gives a line to
/// each meaning, in the order of MeaningColours.
// clang-format off
inline const std::array<MeaningColours, 3> Palettes = {{
    {"as designed",
     sf::Color(110, 255, 110, 170), sf::Color(255, 80, 80, 170),                     // placement allowed, refused
     sf::Color(90, 210, 90), sf::Color(230, 70, 50),                                 // health full, low
     sf::Color(110, 205, 120), sf::Color(200, 80, 80),                               // victory, defeat
     sf::Color(40, 170, 255), sf::Color(255, 90, 0), sf::Color(140, 0, 0),           // human, zombie, corpse
     sf::Color(0, 100, 150), sf::Color(255, 200, 0), sf::Color(255, 0, 0), sf::Color(15, 0, 0), // bars
     sf::Color(250, 200, 40), sf::Color(55, 55, 60)},                                // stars earned, missing
    // Red and green look alike to these players: blue against orange instead, and the corpses
    // darker, towards purple, away from the zombies' orange.
    {"for red-green colour blindness",
     sf::Color(70, 170, 255, 170), sf::Color(255, 140, 20, 170),
     sf::Color(80, 180, 255), sf::Color(250, 150, 20),
     sf::Color(110, 190, 255), sf::Color(240, 150, 40),
     sf::Color(40, 170, 255), sf::Color(255, 90, 0), sf::Color(90, 0, 30),
     sf::Color(0, 100, 150), sf::Color(255, 200, 0), sf::Color(255, 0, 0), sf::Color(15, 0, 0),
     sf::Color(250, 200, 40), sf::Color(55, 55, 60)},
    // Blue and green, yellow and orange come closer for these players; red against green stays
    // clear, so only the corpses move away from the zombies' orange, as for red-green.
    {"for blue-yellow colour blindness",
     sf::Color(110, 255, 110, 170), sf::Color(255, 80, 80, 170),
     sf::Color(90, 210, 90), sf::Color(230, 70, 50),
     sf::Color(110, 205, 120), sf::Color(200, 80, 80),
     sf::Color(40, 170, 255), sf::Color(255, 90, 0), sf::Color(90, 0, 30),
     sf::Color(0, 100, 150), sf::Color(255, 200, 0), sf::Color(255, 0, 0), sf::Color(15, 0, 0),
     sf::Color(250, 200, 40), sf::Color(55, 55, 60)},
}};
// clang-format on

/// The colours of a palette.
inline const MeaningColours& meaningColours(PaletteChoice choice)
{
    return Palettes[static_cast<std::size_t>(choice)];
}

/// Two colours of a palette that the player must tell apart.
struct MeaningPair
{
    const char* name;                 ///< What the two colours tell apart
    sf::Color MeaningColours::*one;   ///< The one colour
    sf::Color MeaningColours::*other; ///< The colour it must not be mistaken for
};

/// Every pair of colours of meaning that the player must tell apart, in every palette.
inline const std::array<MeaningPair, 11> MeaningPairs = {{
    {"placement allowed / refused", &MeaningColours::placementAllowed, &MeaningColours::placementRefused},
    {"health full / low", &MeaningColours::healthFull, &MeaningColours::healthLow},
    {"victory / defeat", &MeaningColours::victoryText, &MeaningColours::defeatText},
    {"human / zombie", &MeaningColours::human, &MeaningColours::zombie},
    {"zombie / corpse", &MeaningColours::zombie, &MeaningColours::corpse},
    {"human / corpse", &MeaningColours::human, &MeaningColours::corpse},
    {"human bar / few zombies bar", &MeaningColours::humanBar, &MeaningColours::zombieBarLow},
    {"human bar / many zombies bar", &MeaningColours::humanBar, &MeaningColours::zombieBarHigh},
    {"corpse bar / many zombies bar", &MeaningColours::corpseBar, &MeaningColours::zombieBarHigh},
    {"corpse bar / human bar", &MeaningColours::corpseBar, &MeaningColours::humanBar},
    {"star earned / missing", &MeaningColours::starEarned, &MeaningColours::starMissing},
}};
