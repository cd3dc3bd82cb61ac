#include "effect/ValueMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

float gridValue(int position)
{
    return static_cast<float>(position) / 24.0f;
}

} // namespace

TEST(ValueMapping, SizeIndexFollowsTheGridPositions)
{
    // position -> room size index; the two largest rooms sit just after 0 and 4.
    const int expected[25] = {0, 7, 0, 0, 1, 8, 1, 1, 2, 2, 2, 2, 3,
                              3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6};
    for (int a = 0; a <= 24; ++a)
        EXPECT_EQ(valueToSizeIndex(gridValue(a)), expected[a]) << "position " << a;
}

TEST(ValueMapping, SyncIndexFollowsTheGridPositions)
{
    const int expected[25] = {0, 4, 7, 10, 13, 0, 0,  0,  1, 5, 8, 11, 14,
                              1, 1, 1, 2,  6,  9, 12, 15, 2, 2, 2, 3};
    for (int a = 0; a <= 24; ++a)
        EXPECT_EQ(valueToSyncIndex(gridValue(a)), expected[a]) << "position " << a;
}

TEST(ValueMapping, OutOfRangeValuesStayInsideOrBelowTheTables)
{
    // Negative positions give negative indexes, which the display calls "Unknown".
    EXPECT_EQ(valueToSizeIndex(-1.0f / 24.0f), -5);
    EXPECT_EQ(valueToSizeIndex(-4.0f / 24.0f), -1);
    EXPECT_EQ(valueToSyncIndex(-1.0f / 24.0f), -2);
    EXPECT_EQ(valueToSyncIndex(-8.0f / 24.0f), -1);
    // Above 1 every position still lands on a room or a sync choice.
    for (int a = 25; a < 400; ++a)
    {
        const int size = valueToSizeIndex(gridValue(a));
        const int sync = valueToSyncIndex(gridValue(a));
        EXPECT_TRUE(size >= 0 && size < kNumSizes) << a;
        EXPECT_TRUE(sync >= 0 && sync < kNumSyncChoices) << a;
    }
    // Values no host should send still give an index inside the tables or below them.
    const float wild[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(), 1e30f, -1e30f,
                          -std::numeric_limits<float>::infinity()};
    for (float v : wild)
    {
        EXPECT_LT(valueToSizeIndex(v), kNumSizes) << v;
        EXPECT_LT(valueToSyncIndex(v), kNumSyncChoices) << v;
    }
}

TEST(ValueMapping, IndexValuesAreExactAndMapBack)
{
    const float sizeValues[kNumSizes] = {0.0f, 0.166666672f,  0.333333343f,
                                         0.5f, 0.666666687f,  0.833333313f,
                                         1.0f, 0.0416666679f, 0.208333328f};
    for (int k = 0; k < kNumSizes; ++k)
    {
        EXPECT_EQ(sizeIndexToValue(k), sizeValues[k]) << k;
        EXPECT_EQ(valueToSizeIndex(sizeIndexToValue(k)), k);
    }
    const float syncValues[kNumSyncChoices] = {
        0.0f,         0.333333343f,  0.666666687f, 1.0f,        0.0416666679f, 0.375f,
        0.708333313f, 0.0833333358f, 0.416666657f, 0.75f,       0.125f,        0.458333343f,
        0.791666687f, 0.166666672f,  0.5f,         0.833333313f};
    for (int k = 0; k < kNumSyncChoices; ++k)
    {
        EXPECT_EQ(syncIndexToValue(k), syncValues[k]) << k;
        EXPECT_EQ(valueToSyncIndex(syncIndexToValue(k)), k);
    }
}

TEST(ValueMapping, FrequencyScaleEndsAndMiddle)
{
    // The logarithms are the single-precision ones, not the double-precision ones.
    EXPECT_EQ(kLogFreqMin, static_cast<double>(std::log10(40.0f)));
    EXPECT_EQ(kLogFreqMax, static_cast<double>(std::log10(20000.0f)));
    EXPECT_EQ(valueToFrequency(0.0f), 40.0f);
    EXPECT_EQ(valueToFrequency(1.0f), 20000.0f);
    EXPECT_NEAR(valueToFrequency(0.5f), 894.427f, 0.001f);
    EXPECT_EQ(valueToFrequency(-3.0f), 40.0f);
    EXPECT_EQ(valueToFrequency(3.0f), 20000.0f);

    EXPECT_EQ(frequencyToValue(10.0f), 0.0f);
    EXPECT_EQ(frequencyToValue(40.0f), 0.0f);
    EXPECT_EQ(frequencyToValue(30000.0f), 1.0f);
    EXPECT_EQ(frequencyToValue(20000.0f), 1.0f);
    EXPECT_NEAR(frequencyToValue(1000.0f), 0.517953f, 1e-6f);
    // A typed frequency shows again as itself, to the display's whole hertz.
    for (float hz : {40.5f, 100.5f, 440.5f, 1000.5f, 8000.5f, 19999.5f})
        EXPECT_EQ(static_cast<int>(valueToFrequency(frequencyToValue(hz))), static_cast<int>(hz))
            << hz;
}

TEST(ValueMapping, TruncationHoldsStrayValuesInRange)
{
    EXPECT_EQ(truncateToInt(2.9f), 2);
    EXPECT_EQ(truncateToInt(-2.9f), -2);
    EXPECT_EQ(truncateToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(truncateToInt(3e9f), INT32_MAX);
    EXPECT_EQ(truncateToInt(-3e9f), INT32_MIN);
}
