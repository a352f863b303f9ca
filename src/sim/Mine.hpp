// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/DefenceRules.hpp"
#include "sim/Entity.hpp"

/// A building that kills the first zombie that comes near.
class Mine final : public Entity
{
public:
    float radius() const override { return BuildingRadius; }
    float speed() const override { return BuildingSpeed; }
};
