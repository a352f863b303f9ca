// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/CreatureRules.hpp"

#include <SFML/System/Time.hpp>

// The rules of the defences: the buildings' health and size, the turrets' range and fire, the
// projectiles' flight and the mines' trigger.

/// Radius of every building (turret, barricade, mine), in pixels.
constexpr float BuildingRadius = 10.f;

/// Speed of every building: they never move.
constexpr float BuildingSpeed = 0.f;

/// Health of a new turret.
constexpr int TurretHealth = 4;

/// Health of a new barricade.
constexpr int BarricadeHealth = 10;

/// Health of a new mine.
constexpr int MineHealth = 1;

/// Reach of a turret, in pixels: it targets zombies nearer than this.
constexpr float TurretRange = 200.f;

/// TurretRange squared: what the target search compares squared distances with.
constexpr float TurretSquaredRange = TurretRange * TurretRange;

/// Time after a shot before a turret looks for a target again.
inline const sf::Time TurretReload = sf::seconds(0.625f);

/// A turret aims where its target will be after this time.
inline const sf::Time TurretLeadTime = sf::seconds(1.f);

/// Radius of every projectile, in pixels.
constexpr float ProjectileRadius = 6.f;

/// Speed of a projectile, in pixels per second of update time.
constexpr float ProjectileSpeed = 100.f;

/// A projectile touches a zombie whose centre lies nearer than this, in pixels.
constexpr float ProjectileReach = ProjectileRadius + CreatureRadius;

/// Health of a new projectile: its first hit uses it up.
constexpr int ProjectileHealth = 1;

/// Time a projectile flies before it expires.
inline const sf::Time ProjectileLifetime = sf::seconds(3.f);

/// Hit points a zombie loses to one projectile.
constexpr int ProjectileDamage = 1;

/// Distance within which a zombie sets a mine off, in pixels.
constexpr float MineTriggerDistance = 20.f;

/// MineTriggerDistance squared: what the mines compare squared distances with.
constexpr float MineTriggerSquaredDistance = MineTriggerDistance * MineTriggerDistance;
