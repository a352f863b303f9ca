// SPDX-License-Identifier: GPL-3.0-or-later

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

TEST(FixedStep, AStallRunsAtMostTheCapOfStepsThenSteppingGoesOnAsBefore)
{
    struct Case
    {
        sf::Int64 owedBeforeMicroseconds; ///< Time owed from the frame before the stall
        sf::Int64 stallMicroseconds;      ///< Real time added at once
        int steps;                        ///< Steps the stall's frame runs
    };
    const sf::Int64 step = TimeStep.asMicroseconds();
    const int cap = FixedStep::MaxStepsPerFrame;
    const Case cases[] = {
        {0, step * (cap + 1), cap},            // every owed step still runs: nothing dropped
        {0, step * (cap + 1) + 1, cap},        // a microsecond more is dropped
        {step, step * cap + 1, cap},           // the step left over from before counts
        {0, 3000000, cap},                     // a stall of seconds
        {step, 3600000000, cap},               // or of an hour
        {step / 2, step * (cap - 1), cap - 1}, // below the cap every owed step runs
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stallMicroseconds);
        FixedStep fixedStep;
        fixedStep.add(sf::microseconds(c.owedBeforeMicroseconds));
        ASSERT_FALSE(fixedStep.takeStep());
        fixedStep.add(sf::microseconds(c.stallMicroseconds));
        int steps = 0;
        while (fixedStep.takeStep())
            ++steps;
        EXPECT_EQ(steps, c.steps);
        EXPECT_LE(fixedStep.accumulated(), TimeStep);

        // The next frame steps, and so reads the window's events, as soon as any time has passed;
        // then frames a step apart run one step each, as before the stall.
        fixedStep.add(sf::microseconds(step - fixedStep.accumulated().asMicroseconds() + 1));
        EXPECT_TRUE(fixedStep.takeStep());
        EXPECT_FALSE(fixedStep.takeStep());
        for (int frame = 0; frame < 5; ++frame)
        {
            fixedStep.add(TimeStep);
            EXPECT_TRUE(fixedStep.takeStep()) << frame;
            EXPECT_FALSE(fixedStep.takeStep()) << frame;
        }
    }
}

TEST(FixedStep, StepsSlowerThanRealTimeSlowTheGameButFramesGoOn)
{
    // A main loop on a made-up clock whose every step costs more real time than it stands for:
    // each frame owes the time the frame before spent stepping.
    for (const int stepMilliseconds : {20, 100, 1000})
    {
        SCOPED_TRACE(stepMilliseconds);
        FixedStep fixedStep;
        sf::Time now;
        sf::Time lastFrame;
        int frames = 0;
        bool stepped = false;
        while (now < sf::seconds(60.f))
        {
            fixedStep.add(now - lastFrame);
            lastFrame = now;
            int frameSteps = 0;
            while (fixedStep.takeStep())
            {
                ++frameSteps;
                now += sf::milliseconds(stepMilliseconds);
            }
            // Once stepping has begun, every frame runs at least the step that reads the
            // window's events, and at most the cap.
            if (stepped)
            {
                EXPECT_GE(frameSteps, 1) << "frame " << frames;
            }
            EXPECT_LE(frameSteps, FixedStep::MaxStepsPerFrame) << "frame " << frames;
            stepped = stepped || frameSteps > 0;
            ++frames;
            now += sf::milliseconds(1); // drawing
        }
        // The frames come as often as the capped steps let them.
        EXPECT_GE(frames, 60000 / (FixedStep::MaxStepsPerFrame * stepMilliseconds + 1));
    }
}
