#pragma once

#include "sim/Entity.hpp"

/// A building that kills the first zombie that comes near.
class Mine final : public Entity
{
public:
    float radius() const override;
    float speed() const override;
};
