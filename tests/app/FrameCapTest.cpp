// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FrameCap.hpp"
#include "app/FixedStep.hpp"

#include <gtest/gtest.h>

namespace
{
sf::Time ms(float milliseconds)
{
    return sf::microseconds(static_cast<sf::Int64>(milliseconds * 1000.f));
}

/// Frames started and fixed steps owed by a main loop on a made-up clock.
struct LoopRun
{
    int frames = 0;
    int steps = 0;
};

/// A main loop on a made-up clock for `length` of real time: each frame works for `work`, then
/// waits what the cap says and wakes `late` after the wait should have ended.
LoopRun runLoop(sf::Time work, sf::Time late, sf::Time length)
{
    FrameCap cap;
    FixedStep fixedStep;
    LoopRun run;
    sf::Time now;
    sf::Time lastRestart;
    while (now < length)
    {
        const sf::Time start = now;
        fixedStep.add(now - lastRestart);
        lastRestart = now;
        while (fixedStep.takeStep())
            ++run.steps;
        ++run.frames;
        now += work;
        const sf::Time wait = cap.waitAfter(start, now);
        if (wait > sf::Time::Zero)
            now += wait + late;
    }
    return run;
}
} // namespace

TEST(FrameCap, AFrameShorterThanAStepWaitsForTheRestOfIt)
{
    struct Case
    {
        float workMs;
        float waitMs;
    };
    const Case cases[] = {
        {0.1f, 16.566f}, // a spinning loop waits almost a whole step
        {4.f, 12.666f},  {16.6f, 0.066f},
        {16.666f, 0.f},  {16.7f, 0.f}, // a display slower than 60 Hz, or slow drawing: never held
        {40.f, 0.f},
    };
    for (const Case& c : cases)
    {
        FrameCap cap;
        const sf::Time start = ms(1000.f);
        EXPECT_NEAR(cap.waitAfter(start, start + ms(c.workMs)).asSeconds() * 1000.f, c.waitMs, 0.002f) << c.workMs;
    }
}

TEST(FrameCap, FramesKeepToTheirGridWhenAWaitEndsLate)
{
    FrameCap cap;
    // First frame from 0 to 2 ms: the next is due one step after its start.
    EXPECT_EQ(cap.waitAfter(ms(0.f), ms(2.f)), TimeStep - ms(2.f));
    // It woke 3 ms late: the frame after it is still due two steps from the first start.
    const sf::Time secondStart = TimeStep + ms(3.f);
    EXPECT_EQ(cap.waitAfter(secondStart, secondStart + ms(2.f)), TimeStep + TimeStep - secondStart - ms(2.f));
    // A frame that ends after its successor was due starts the grid afresh from its end.
    const sf::Time thirdStart = sf::microseconds(TimeStep.asMicroseconds() * 2);
    EXPECT_EQ(cap.waitAfter(thirdStart, thirdStart + ms(30.f)), sf::Time::Zero);
    EXPECT_EQ(cap.waitAfter(thirdStart + ms(30.f), thirdStart + ms(31.f)), TimeStep - ms(1.f));
}

TEST(FrameCap, ALoopDrawsAtMostSixtyFramesASecondAndOwesEveryStep)
{
    struct Case
    {
        float workMs;
        float lateMs;
        int frames; ///< Frames started in ten seconds
    };
    const Case cases[] = {
        {0.2f, 0.f, 601},  // a spinning loop
        {3.f, 0.7f, 601},  // waits that end late are made up
        {15.f, 2.5f, 586}, // waits that end after the next frame was due lose a little
        {16.7f, 0.f, 599}, // frames paced by a 59.9 Hz display are never held
        {20.f, 0.f, 500},  // nor slow frames
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.workMs);
        const LoopRun run = runLoop(ms(c.workMs), ms(c.lateMs), sf::seconds(10.f));
        EXPECT_NEAR(run.frames, c.frames, 1);
        // The steps follow real time whatever the frames do: 10 s of 16 666 microseconds.
        EXPECT_GE(run.steps, 598);
        EXPECT_LE(run.steps, 600);
    }
}
