// SPDX-License-Identifier: GPL-3.0-or-later

// The colours that tell the player something stay apart for the eyes each palette is meant for:
// every pair of meaning, seen through a simulated colour vision deficiency at full severity, keeps
// a CIE76 difference of at least 40 in CIELAB. The figures of every palette for every kind of
// sight are printed, for the player's guide.

#include "render/MeaningColours.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

/// Full-severity simulation matrices for linear RGB, from G. M. Machado, M. M. Oliveira and
/// L. A. F. Fernandes, "A Physiologically-based Model for Simulation of Color Vision
/// Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6), 2009 (their
/// table for severity 1.0).
constexpr Matrix Protanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
constexpr Matrix NormalSight = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

/// A kind of sight, and the palette meant for it.
struct Sight
{
    const char* name;
    const Matrix& matrix;
    PaletteChoice meantFor;
};

const Sight Sights[] = {
    {"normal sight", NormalSight, PaletteChoice::Designed},
    {"protanopia", Protanopia, PaletteChoice::RedGreen},
    {"deuteranopia", Deuteranopia, PaletteChoice::RedGreen},
    {"tritanopia", Tritanopia, PaletteChoice::BlueYellow},
};

/// Smallest difference the player can count on telling apart at a glance.
constexpr double LeastDifference = 40.0;

/// An sRGB channel of 0 to 255 as linear light from 0 to 1.
double linear(sf::Uint8 channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

/// The colour's CIELAB coordinates (D65 white) as the sight sees it; the simulated light is kept
/// within the screen's range.
Triple lab(sf::Color color, const Matrix& sight)
{
    const Triple rgb = {linear(color.r), linear(color.g), linear(color.b)};
    Triple seen{};
    for (std::size_t row = 0; row < 3; ++row)
        seen[row] = std::clamp(sight[row][0] * rgb[0] + sight[row][1] * rgb[1] + sight[row][2] * rgb[2], 0.0, 1.0);
    // Linear sRGB to CIE XYZ, and XYZ to L*a*b* against the D65 white point.
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    const auto f = [](double t)
    {
        constexpr double delta = 6.0 / 29.0;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3.0 * delta * delta) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047);
    const double fy = f(y / 1.0);
    const double fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

/// CIE76 difference between two colours as the sight sees them.
double difference(sf::Color one, sf::Color other, const Matrix& sight)
{
    const Triple a = lab(one, sight);
    const Triple b = lab(other, sight);
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double difference(const MeaningPair& pair, PaletteChoice choice, const Matrix& sight)
{
    const MeaningColours& colours = meaningColours(choice);
    return difference(colours.*pair.one, colours.*pair.other, sight);
}

/// Prints the figures of every palette for every sight, a table for each palette.
void printFigures()
{
    for (const PaletteChoice choice : PaletteChoices)
    {
        std::printf("palette %s\n  %-30s", meaningColours(choice).name, "");
        for (const Sight& sight : Sights)
            std::printf(" %13s", sight.name);
        std::printf("\n");
        for (const MeaningPair& pair : MeaningPairs)
        {
            std::printf("  %-30s", pair.name);
            for (const Sight& sight : Sights)
                std::printf(" %13.1f", difference(pair, choice, sight.matrix));
            std::printf("\n");
        }
    }
}
} // namespace

TEST(ColourBlindContrast, EveryPairOfMeaningStaysApartInThePaletteMeantForTheSight)
{
    printFigures();
    for (const Sight& sight : Sights)
    {
        for (const MeaningPair& pair : MeaningPairs)
        {
            SCOPED_TRACE(std::string(sight.name) + ", " + pair.name + ", palette " +
                         meaningColours(sight.meantFor).name);
            EXPECT_GE(difference(pair, sight.meantFor, sight.matrix), LeastDifference);
        }
    }
}

TEST(ColourBlindContrast, EveryPaletteKeepsThePairsApartForNormalSight)
{
    // A palette for one deficiency must not cost the other players what the design gave them.
    for (const PaletteChoice choice : PaletteChoices)
    {
        for (const MeaningPair& pair : MeaningPairs)
        {
            SCOPED_TRACE(std::string(pair.name) + ", palette " + meaningColours(choice).name);
            EXPECT_GE(difference(pair, choice, NormalSight), LeastDifference);
        }
    }
}

TEST(ColourBlindContrast, TheSimulationLosesWhatEachDeficiencyLoses)
{
    // Each matrix keeps white white and grey grey: a row that does not sum to one is mistyped.
    for (const Sight& sight : Sights)
    {
        for (const auto& row : sight.matrix)
            EXPECT_NEAR(row[0] + row[1] + row[2], 1.0, 1e-5) << sight.name;
        EXPECT_LT(difference(sf::Color::White, sf::Color::White, sight.matrix), 1e-9);
        EXPECT_NEAR(lab(sf::Color(128, 128, 128), sight.matrix)[0], lab(sf::Color(128, 128, 128), NormalSight)[0], 0.1);
    }
    // Red against green fades for both red-green deficiencies, but not for tritanopia; blue
    // against green fades for tritanopia alone.
    const sf::Color red(220, 60, 50);
    const sf::Color green(60, 180, 60);
    const sf::Color blue(60, 120, 230);
    const double normalRedGreen = difference(red, green, NormalSight);
    EXPECT_LT(difference(red, green, Protanopia), normalRedGreen * 0.5);
    EXPECT_LT(difference(red, green, Deuteranopia), normalRedGreen * 0.5);
    EXPECT_GT(difference(red, green, Tritanopia), normalRedGreen * 0.7);
    EXPECT_LT(difference(blue, green, Tritanopia), difference(blue, green, NormalSight) * 0.5);
    EXPECT_GT(difference(blue, green, Deuteranopia), difference(blue, green, NormalSight) * 0.7);
    // The figures measured for the designed colours of a placement, for green-blind eyes and
    // for normal sight.
    const MeaningColours& designed = meaningColours(PaletteChoice::Designed);
    EXPECT_NEAR(difference(designed.placementAllowed, designed.placementRefused, Deuteranopia), 24.2, 0.5);
    EXPECT_NEAR(difference(designed.placementAllowed, designed.placementRefused, NormalSight), 137.0, 0.5);
}
