// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Time.hpp>

// The rules of the creatures: how big and fast they are, how a zombie finds, bites and attacks,
// and how a wall bounce holds a creature's heading.

/// Radius of every creature, in pixels.
constexpr float CreatureRadius = 9.f;

/// Speed of a creature that is not attacking, in pixels per second of update time.
constexpr float CreatureSpeed = 12.f;

/// Health of a new zombie.
constexpr int ZombieHealth = 6;

/// Health of a new human, and of a corpse.
constexpr int HumanHealth = 10;

/// Distance within which a zombie notices a human or a building, in pixels.
constexpr float NoticeDistance = 100.f;

/// NoticeDistance squared: what the searches compare squared distances with.
constexpr float NoticeSquaredDistance = NoticeDistance * NoticeDistance;

/// Distance between centres within which a zombie bites a human, in pixels.
constexpr float BiteDistance = 10.f;

/// BiteDistance squared: what a bite compares the squared distance with.
constexpr float BiteSquaredDistance = BiteDistance * BiteDistance;

/// Time after a bite sound or a building hit before the next one.
inline const sf::Time AttackCooldown = sf::seconds(1.f);

/// Hit points a building loses to one zombie hit.
constexpr int BuildingHitDamage = 1;

/// Time a creature holds its heading after a wall bounce, in update time.
inline const sf::Time AvoidTime = sf::seconds(2.5f);

/// Largest turn of a chasing creature, in degrees per second of update time.
constexpr float MaxTurnRate = 70.f;
