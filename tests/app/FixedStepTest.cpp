#include "app/FixedStep.hpp"

#include <gtest/gtest.h>

TEST(FixedStep, TheStepIsExactly16666Microseconds)
{
    EXPECT_EQ(TimeStep.asMicroseconds(), 16666);
}

TEST(FixedStep, RunsAStepOnlyWhenMoreThanAWholeStepIsOwed)
{
    struct Case
    {
        sf::Int64 elapsedMicroseconds; ///< Real time added at once
        int steps;                     ///< Steps it pays for
        sf::Int64 leftMicroseconds;    ///< Time still owed afterwards
    };
    const Case cases[] = {
        {0, 0, 0},     {16665, 0, 16665}, {16666, 0, 16666},                 // exactly one step owed waits for more
        {16667, 1, 1}, {33332, 1, 16666}, {33333, 2, 1},     {100000, 6, 4}, // a stall pays every owed step at once
    };
    for (const Case& c : cases)
    {
        FixedStep fixedStep;
        fixedStep.add(sf::microseconds(c.elapsedMicroseconds));
        int steps = 0;
        while (fixedStep.takeStep())
            ++steps;
        EXPECT_EQ(steps, c.steps) << c.elapsedMicroseconds;
        EXPECT_EQ(fixedStep.accumulated().asMicroseconds(), c.leftMicroseconds) << c.elapsedMicroseconds;
    }
}
