/*
 * Gives a mine its size and a zero speed, so update leaves it in place.
 */
#include "sim/Mine.hpp"

float Mine::radius() const
{
    return 10.f;
}

float Mine::speed() const
{
    return 0.f;
}
