#pragma once

#include "sim/Entity.hpp"

/// A building that shoots at zombies in sight.
class Turret final : public Entity
{
public:
    /// A new turret's hit points.
    static constexpr int FullHealth = 4;

    float radius() const override;
    float speed() const override;

    sf::Time reload; ///< Time until the turret next looks for a target
};
