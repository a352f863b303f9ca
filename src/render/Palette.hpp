// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Color.hpp>

/// The colours of the Renderer's pieces, each defined here once. The colours that tell the player
/// something change with the palette the player chooses: they stand in MeaningColours.hpp.
namespace palette
{
/// Outlines of past entries and texts that cannot be acted on, such as an unaffordable building.
const sf::Color Grey(100, 100, 100);
/// The price of a jump, above the map and in the timeline preview.
const sf::Color JumpCostText(140, 105, 215);
/// Hints of the keys and other quiet texts.
const sf::Color HintText(150, 150, 150);
/// Status labels and tooltips over the map.
const sf::Color LabelText(235, 235, 235);
/// Dark panels behind tooltips and miniatures.
const sf::Color Panel(10, 10, 10, 225);

/// The game's own blue: its name on the title screen, the map chooser's arrows and the buttons of
/// the end screens.
const sf::Color Accent(60, 135, 190);

/// Texts of the build buttons whose building the gold pays for, by building.
const sf::Color TurretText(60, 110, 160);
const sf::Color BarricadeText(125, 100, 70);
const sf::Color MineText(100, 150, 50);

/// A build button's picture greyed out while a watched game takes no building.
const sf::Color DimmedIcon(255, 255, 255, 70);

/// A turret's reach, and the tiles it would see from under the pointer.
const sf::Color RangeFill(255, 255, 255, 18);
const sf::Color RangeOutline(255, 255, 255, 90);
const sf::Color SightFill(255, 255, 255, 34);
/// Floor and wall tiles of a miniature.
const sf::Color PreviewFloor(45, 45, 50);
const sf::Color PreviewWall(125, 95, 80);
/// A damaged building's health bar: its back, and the notches that mark its quarters.
const sf::Color HealthBarBack(30, 30, 30, 200);
const sf::Color HealthBarNotch(0, 0, 0, 170);
/// The dark edge round the tick and the cross over a building under the pointer.
const sf::Color PlacementMarkEdge(0, 0, 0, 200);
/// Buildings in a miniature.
const sf::Color PreviewTurret(90, 150, 220);
const sf::Color PreviewBarricade(170, 130, 80);
const sf::Color PreviewMine(120, 180, 60);
/// The map chooser on the title screen.
const sf::Color ChooserName(220, 220, 220);
const sf::Color ChooserLabel(110, 175, 225);
const sf::Color ChooserHint(205, 205, 205);

/// Where a human was bitten in the future left behind: the ring round the spot.
const sf::Color BiteMarkRing(255, 60, 60);
/// The banner over the map once the last human is bitten, and its Give up button.
const sf::Color DefeatBannerFill(40, 8, 8, 225);
const sf::Color DefeatHeading(255, 120, 110);
const sf::Color GiveUpFill(150, 45, 45);
const sf::Color GiveUpOutline(240, 170, 160);

/// Timeline entries: the recorded ones and the present one's frame.
const sf::Color EntryFill(150, 150, 150);
const sf::Color SelectionOutline(255, 255, 0);
/// Ghost entries, the future left behind by a jump back.
const sf::Color GhostFill(38, 40, 52);
const sf::Color GhostOutline(120, 130, 175);
const sf::Color GhostNumber(170, 175, 200);

/// The title and end screens.
const sf::Color TitleBackdrop(20, 20, 20, 230);
const sf::Color CreditsText(30, 100, 150);
const sf::Color VersionText(120, 130, 140);
const sf::Color GameOverBackdrop(50, 20, 20, 230);
const sf::Color VictoryBackdrop(15, 40, 25, 230);
const sf::Color ResultText(225, 225, 225);
const sf::Color EndButtonOutline(190, 225, 250);
/// An end screen's buttons while they take no click yet.
const sf::Color WaitingButtonFill(35, 55, 75);
const sf::Color WaitingButtonOutline(70, 90, 110);
const sf::Color WaitingButtonLabel(130, 140, 150);
/// Edges of the stars of a result, earned and missing.
const sf::Color StarEarnedOutline(255, 240, 170);
const sf::Color StarMissingOutline(120, 120, 125);
/// The game pad's pointer: a light ring edged in dark, seen over any tile or screen.
const sf::Color PadPointerRing(250, 250, 250);
const sf::Color PadPointerEdge(0, 0, 0, 200);

/// The plot of futures: the line being played, the lines left behind (in turn), the marks of a
/// fork and of a line's end, and the ring round the moment pointed at.
const sf::Color FuturesBackdrop(14, 14, 18, 244);
const sf::Color FuturesLive(40, 170, 255);
const sf::Color FuturesLeft[] = {{215, 200, 120}, {185, 140, 225}, {120, 205, 160}, {235, 150, 115}, {170, 170, 170}};
const sf::Color FuturesAxis(110, 110, 120);
const sf::Color FuturesFork(255, 255, 255);
const sf::Color FuturesLost(255, 70, 70);
const sf::Color FuturesPointed(255, 255, 0);
} // namespace palette
