#include "editor/ReverbCurveGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
// The curve's place in the editor window.
constexpr double kLeft = 348, kTop = 34, kRight = 640, kBottom = 144;
constexpr double kWidth = kRight - kLeft;
constexpr int32_t kHeight = 110;

TEST(ReverbCurveGeometry, TapLinesSpanFiveHundredMsWithTheLeftChannelOnePixelRight)
{
    struct Case
    {
        int32_t ms;
        int shift;
        int32_t x;
    } const cases[] = {
        {0, 2, 350},   {0, 1, 349},   // 0 ms at the left edge
        {500, 2, 642}, {500, 1, 641}, // 500 ms at the right edge and beyond it
        {123, 2, 421}, {123, 1, 420}, // 71.832 px in: truncated, not rounded
        {900, 2, 875},                // beyond 500 ms: past the right edge, not clamped
    };
    for (const Case& c : cases)
        EXPECT_EQ(curveTapX(kLeft, kWidth, c.ms, c.shift), c.x) << c.ms << " ms, shift " << c.shift;
}

TEST(ReverbCurveGeometry, TapLineHeightIsTheRootOfTheGainInSinglePrecision)
{
    // ER-Level 1 gives tap 0 the gain 0.4: its line ends 40.429893 px below the top, y 74.429893.
    // The float steps land one float above the double-precision 40.4298915.
    const float top = curveTapTop(kHeight, 0.4f);
    EXPECT_EQ(top, 40.429893f);
    EXPECT_EQ(kTop + top, 74.42989349365234);
    // Gain 0 draws a line of no length, on the bottom edge; gain 1 reaches the top.
    EXPECT_EQ(curveTapTop(kHeight, 0.0f), 110.0f);
    EXPECT_EQ(curveTapTop(kHeight, 1.0f), 0.0f);
}

TEST(ReverbCurveGeometry, TailTriangleStartsAtThePreDelayAndPeaksHundredMsLater)
{
    const CurveTail tail = curveTail(kLeft, kTop, kRight, kBottom, 250, 1.0f);
    EXPECT_TRUE(tail.visible);
    EXPECT_EQ(tail.startX, 494);
    EXPECT_EQ(tail.apexX, 552);
    EXPECT_EQ(tail.apexY, 89);
    EXPECT_EQ(tail.endX, 786.0);

    const CurveTail atZero = curveTail(kLeft, kTop, kRight, kBottom, 0, 1.0f);
    EXPECT_EQ(atZero.startX, 348);
    EXPECT_EQ(atZero.apexX, 406); // 58.4 px after the start, truncated
    EXPECT_EQ(atZero.endX, 640.0);
}

TEST(ReverbCurveGeometry, TailShowsForEveryPositiveLevelAndNotForZero)
{
    EXPECT_FALSE(curveTail(kLeft, kTop, kRight, kBottom, 250, 0.0f).visible);
    EXPECT_FALSE(curveTail(kLeft, kTop, kRight, kBottom, 250, -0.5f).visible);
    // The smallest levels still stand one pixel above the bottom edge, down to the smallest
    // float, whose product with the height vanishes against 144.
    for (float level : {0.01f, 1e-6f, 1e-20f, FLT_MIN, FLT_TRUE_MIN})
    {
        const CurveTail tail = curveTail(kLeft, kTop, kRight, kBottom, 250, level);
        EXPECT_TRUE(tail.visible) << level;
        EXPECT_EQ(tail.apexY, 143) << level;
    }
    EXPECT_EQ(curveTail(kLeft, kTop, kRight, kBottom, 250, 0.5f).apexY, 116); // 144 - 27.5
}

TEST(ReverbCurveGeometry, TapsAreRunningSumsOfTruncatedStepsAndRunningProductsOfGains)
{
    // Each step is truncated on its own (10 + 10, not 21.8) and in double (0.0229999999 s is 22
    // ms, 23 if narrowed to float first).
    const double seconds[kCurveTaps] = {0.0109, 0.0109, 0.0229999999, 0.5, 0.2, 0.0};
    // Gains where grouping matters: (typeGain * setting) * previous differs in the last bit from
    // typeGain * (setting * previous) at taps 2, 3 and 5. Entry 0 is never read.
    const float settings[kCurveTaps] = {1e9f, 0.094f, 0.028f, 0.836f, 0.433f, 0.762f};
    int32_t ms[kCurveTaps];
    float gain[kCurveTaps];
    curveTaps(seconds, 0.8f, 1.052f, settings, ms, gain);

    const int32_t expectedMs[kCurveTaps] = {10, 20, 42, 542, 742, 742};
    const float expectedGain[kCurveTaps] = {0x1.47ae16p-2f,  0x1.033a9ep-5f,  0x1.e8b1c2p-11f,
                                            0x1.adcb06p-11f, 0x1.878e24p-12f, 0x1.39e14ep-12f};
    for (int k = 0; k < kCurveTaps; ++k)
    {
        EXPECT_EQ(ms[k], expectedMs[k]) << "tap " << k;
        EXPECT_EQ(gain[k], expectedGain[k]) << "tap " << k;
    }
}

TEST(ReverbCurveGeometry, TailStartFollowsTheKnobOrTheSyncedLineInSinglePrecision)
{
    EXPECT_EQ(curveTailStartFromKnob(0.5f), 250);
    EXPECT_EQ(curveTailStartFromKnob(0.0f), 0);
    EXPECT_EQ(curveTailStartFromKnob(1.0f), 500);
    EXPECT_EQ(curveTailStartFromKnob(0.7f), 350); // 349.99999 in double
    EXPECT_EQ(curveTailStartFromLine(0.1234), 123);
    EXPECT_EQ(curveTailStartFromLine(0.12299999999), 123); // 122 without the narrowing
}

TEST(ReverbCurveGeometry, BrokenTimesSaturateInsteadOfOverflowing)
{
    const double seconds[kCurveTaps] = {1e12, 1e12, NAN, -1e12, 0.0, 0.0};
    const float settings[kCurveTaps] = {0, 1, 1, 1, 1, 1};
    int32_t ms[kCurveTaps];
    float gain[kCurveTaps];
    curveTaps(seconds, 1.0f, 1.0f, settings, ms, gain);
    EXPECT_EQ(ms[0], INT32_MAX);
    EXPECT_EQ(ms[1], INT32_MAX);
    EXPECT_EQ(ms[2], INT32_MAX); // NaN adds nothing
    EXPECT_EQ(ms[3], INT32_MAX + static_cast<int64_t>(INT32_MIN));
}
} // namespace
