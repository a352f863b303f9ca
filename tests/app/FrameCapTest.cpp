#include "app/FrameCap.hpp"
#include "app/FixedStep.hpp"

#include <gtest/gtest.h>

namespace
{
sf::Time ms(float milliseconds)
{
    return sf::microseconds(static_cast<sf::Int64>(milliseconds * 1000.f));
}

/// A main loop on a made-up clock: each frame works for `work`, then waits what the cap says,
/// waking `late` after the wait ends. Returns the frames started in `length` of real time and
/// the fixed steps owed over it.
struct LoopRun
{
    int frames = 0;
    int steps = 0;
};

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

TEST(FrameCap, ShortFramesWaitForTheNextStepAndLongOnesNever)
{
    struct Case
    {
        float workMs;
        float waitMs;
    };
    const Case cases[] = {
        {0.1f, 16.566f}, // a spinning loop waits almost a whole step
        {4.f, 12.666f},  {12.4f, 4.266f},
        {12.5f, 0.f}, // three quarters of a step and more: paced by vertical sync or slow drawing
        {16.7f, 0.f},    {40.f, 0.f},
    };
    for (const Case& c : cases)
    {
        FrameCap cap;
        const sf::Time start = ms(1000.f);
        EXPECT_NEAR(cap.waitAfter(start, start + ms(c.workMs)).asSeconds() * 1000.f, c.waitMs, 0.002f) << c.workMs;
    }
}

TEST(FrameCap, HeldFramesKeepToTheirGridWhenAWaitEndsLate)
{
    FrameCap cap;
    // First frame from 0 to 2 ms: the next is due at one step.
    EXPECT_EQ(cap.waitAfter(ms(0.f), ms(2.f)), TimeStep - ms(2.f));
    // It woke 3 ms late: the frame after it is still due two steps from the start.
    const sf::Time secondStart = TimeStep + ms(3.f);
    EXPECT_EQ(cap.waitAfter(secondStart, secondStart + ms(2.f)), TimeStep + TimeStep - secondStart - ms(2.f));
    // A wait that ends more than a step late starts the grid afresh, without a wait.
    const sf::Time thirdStart = sf::microseconds(TimeStep.asMicroseconds() * 4);
    EXPECT_EQ(cap.waitAfter(thirdStart, thirdStart + ms(2.f)), sf::Time::Zero);
    EXPECT_EQ(cap.waitAfter(thirdStart + ms(2.f), thirdStart + ms(3.f)), TimeStep - ms(1.f));
    // A long frame lets go of the grid; the next short one starts a new one from itself.
    EXPECT_EQ(cap.waitAfter(ms(200.f), ms(220.f)), sf::Time::Zero);
    EXPECT_EQ(cap.waitAfter(ms(220.f), ms(221.f)), TimeStep - ms(1.f));
}

TEST(FrameCap, ALoopHeldBackDrawsSixtyFramesASecondAndOwesEveryStep)
{
    struct Case
    {
        float workMs;
        float lateMs;
        int minFrames;
        int maxFrames;
    };
    const Case cases[] = {
        {0.2f, 0.f, 600, 601}, // ten seconds of a spinning loop
        {3.f, 0.7f, 600, 601}, // waits that end late are made up
        {20.f, 0.f, 500, 500}, // slow frames are never held
        {13.f, 0.f, 770, 770}, // nor frames paced by a display faster than 60 Hz but slower than 80
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.workMs);
        const LoopRun run = runLoop(ms(c.workMs), ms(c.lateMs), sf::seconds(10.f));
        EXPECT_GE(run.frames, c.minFrames);
        EXPECT_LE(run.frames, c.maxFrames);
        // The steps follow real time whatever the frames do: 10 s of 16 666 microseconds.
        EXPECT_GE(run.steps, 598);
        EXPECT_LE(run.steps, 600);
    }
}
