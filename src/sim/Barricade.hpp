#pragma once

#include "sim/Entity.hpp"

/// A building that only draws the zombies' attacks.
class Barricade final : public Entity
{
public:
    /// A new barricade's hit points.
    static constexpr int FullHealth = 10;

    float radius() const override;
    float speed() const override;
};
