// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/DefenceRules.hpp"
#include "sim/Entity.hpp"

/// A building that only draws the zombies' attacks.
class Barricade final : public Entity
{
public:
    float radius() const override { return BuildingRadius; }
    float speed() const override { return BuildingSpeed; }
};
