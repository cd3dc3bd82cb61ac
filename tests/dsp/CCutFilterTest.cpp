#include "dsp/CCutFilter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(CCutFilter, StartsAtRestWithTheDefaultCoefficient)
{
    CCutFilter filter;
    EXPECT_EQ(filter.stage1, 0.0f);
    EXPECT_EQ(filter.stage2, 0.0f);
    EXPECT_EQ(filter.denormalOffset, 1e-13f);
    EXPECT_EQ(filter.coefficient.load(), 0.05f);
}

TEST(CCutFilter, UnitStepReachesTheSquareOfTheCoefficientFirst)
{
    CCutFilter filter;
    const float out = filter.process(1.0f);
    EXPECT_NEAR(out, 0.0025f, 1e-9f);
    EXPECT_EQ(filter.stage1, 0.05f);         // 1 + 1e-13 rounds to 1
    EXPECT_NEAR(1.0f - out, 0.9975f, 1e-7f); // the low cut of the same step
}

TEST(CCutFilter, CoefficientOneFollowsAtOnceAndZeroHolds)
{
    CCutFilter filter;
    filter.coefficient.store(1.0f);
    EXPECT_EQ(filter.process(0.5f), 0.5f);
    EXPECT_EQ(filter.process(-0.25f), -0.25f);
    EXPECT_EQ(0.75f - filter.process(0.75f), 0.0f);
    // From rest a tiny input keeps the offset: both states sit exactly at x + 1e-13.
    CCutFilter tiny;
    tiny.coefficient.store(1.0f);
    EXPECT_EQ(tiny.process(1e-13f), 1e-13f + 1e-13f);

    filter.coefficient.store(0.0f);
    const float held = filter.stage2;
    for (float x : {1.0f, -1.0f, 100.0f})
        EXPECT_EQ(filter.process(x), held);
}

// With c below 1 a stage stops moving once (target - state) * c rounds away against the
// state, that is within about 1 / (2c) units in the last place of its target: a constant input
// leaves the first stage that far short of it and the second stage that far short of the first
// (about 10 units each at c = 0.05).
TEST(CCutFilter, ConstantInputSettlesWhereTheStepsStopMoving)
{
    for (float c : {0.05f, 0.3f, 0.9f})
    {
        for (float x : {0.5f, -0.8f, 1.0f})
        {
            CCutFilter filter;
            filter.coefficient.store(c);
            for (int i = 0; i < 20000; ++i)
                filter.process(x);
            const float s1 = filter.stage1;
            const float s2 = filter.stage2;
            EXPECT_EQ(filter.process(x), s2) << "still moving at c " << c << ", x " << x;
            EXPECT_EQ(filter.stage1, s1);
            // Both rest at fixed points of their own step ...
            EXPECT_EQ(((x + 1e-13f) - s1) * c + s1, s1);
            EXPECT_EQ((s1 - s2) * c + s2, s2);
            // ... short of their targets, by less than the step that would still round in.
            const float ulp = std::fabs(x) - std::nextafter(std::fabs(x), 0.0f);
            const float limit = ulp * (0.5f / c + 1.0f);
            EXPECT_LE(std::fabs(s1), std::fabs(x));
            EXPECT_LE(std::fabs(s2), std::fabs(s1));
            EXPECT_LE(std::fabs(x - s1), limit) << c << " " << x;
            EXPECT_LE(std::fabs(s1 - s2), limit) << c << " " << x;
        }
    }
}

TEST(CCutFilter, SilenceSettlesAtTheOffsetAndNeverTurnsSubnormal)
{
    // From rest, the states creep up toward 1e-13 and the low cut toward -1e-13.
    CCutFilter fromRest;
    float lowCut = 0.0f;
    for (int i = 0; i < 5000; ++i)
        lowCut = 0.0f - fromRest.process(0.0f);
    EXPECT_NEAR(fromRest.stage2, 1e-13f, 1e-16f);
    EXPECT_NEAR(lowCut, -1e-13f, 1e-16f);

    // After a loud signal stops, the states fall to 1e-13 without entering the subnormal range.
    CCutFilter afterSignal;
    for (int i = 0; i < 1000; ++i)
        afterSignal.process(1.0f);
    for (int i = 0; i < 200000; ++i)
    {
        afterSignal.process(0.0f);
        ASSERT_GE(afterSignal.stage1, FLT_MIN) << "sample " << i;
        ASSERT_GE(afterSignal.stage2, FLT_MIN) << "sample " << i;
    }
    EXPECT_NEAR(afterSignal.stage2, 1e-13f, 1e-16f);
}

// Coefficients outside 0..1 make a stage grow without bound; the owner's writes stop at the ends.
TEST(CCutFilter, SetCoefficientKeepsTheStagesStable)
{
    struct Case
    {
        float given;
        float stored;
    };
    for (const Case& c :
         {Case{0.3f, 0.3f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{-0.05f, 0.0f},
          Case{19.2f, 1.0f}, Case{INFINITY, 1.0f}, Case{-INFINITY, 0.0f}, Case{NAN, 0.0f}})
    {
        CCutFilter filter;
        filter.setCoefficient(c.given);
        EXPECT_EQ(filter.coefficient.load(), c.stored) << c.given;
        for (int n = 0; n < 100000; ++n)
            ASSERT_TRUE(std::isfinite(filter.process(n % 2 ? 1.0f : -1.0f))) << c.given;
    }
}
