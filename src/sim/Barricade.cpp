/*
 * Gives a barricade a radius of 10 and no speed.
 */
#include "sim/Barricade.hpp"

float Barricade::radius() const
{
    return 10.f;
}

float Barricade::speed() const
{
    return 0.f;
}
