/*
 * Fixes a turret's radius at 10 pixels and its speed at zero.
 */
#include "sim/Turret.hpp"

float Turret::radius() const
{
    return 10.f;
}

float Turret::speed() const
{
    return 0.f;
}
