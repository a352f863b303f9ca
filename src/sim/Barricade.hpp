#pragma once

#include "sim/Entity.hpp"

/// A building that only draws the zombies' attacks.
class Barricade final : public Entity
{
public:
    float radius() const override;
    float speed() const override;
};
