#pragma once

#include "sim/TimeStep.hpp"

#include <SFML/System/Time.hpp>

/// Accumulates real time and hands it out in fixed simulation steps.
class FixedStep
{
public:
    /// Adds elapsed real time.
    void add(sf::Time elapsed) { m_accumulator += elapsed; }

    /// Takes one step when more than a whole step is owed; an exactly full step waits.
    bool takeStep()
    {
        if (m_accumulator <= TimeStep)
            return false;
        m_accumulator -= TimeStep;
        return true;
    }

    /// Time owed and not yet stepped.
    sf::Time accumulated() const { return m_accumulator; }

private:
    sf::Time m_accumulator; ///< Real time not yet turned into steps
};
