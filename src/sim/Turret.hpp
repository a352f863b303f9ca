// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/DefenceRules.hpp"
#include "sim/Entity.hpp"

/// A building that shoots at zombies in sight.
class Turret final : public Entity
{
public:
    float radius() const override { return BuildingRadius; }
    float speed() const override { return BuildingSpeed; }

    sf::Time reload; ///< Time until the turret next looks for a target
};
