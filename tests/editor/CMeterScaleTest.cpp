#include "editor/CMeterScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

TEST(MeterScale, EntriesAtTheEndsAndTheKneeAreExact)
{
    const CMeterScale scale;
    const struct
    {
        int index;
        float value;
    } cases[] = {
        {0, 0.0f},   {1, 0.36830387f},  {249, 0.7516958f}, {499, 0.8f},
        {500, 0.8f}, {501, 0.8004008f}, {750, 0.9002004f}, {999, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scale.table[c.index], c.value) << "entry " << c.index;
}

TEST(MeterScale, RisesStrictlyFromSilenceToTwiceFullScaleButForTheKnee)
{
    const CMeterScale scale;
    for (int i = 1; i < CMeterScale::kSize; ++i)
    {
        if (i != 500) // 499 and 500 both stand for full scale
        {
            EXPECT_LT(scale.table[i - 1], scale.table[i]) << "entry " << i;
        }
    }
}

TEST(MeterScale, PeaksLandOnTheirIndexAndTarget)
{
    const CMeterScale scale;
    const struct
    {
        float peak;
        int index;
        float target;
    } cases[] = {
        {0.0f, 0, 0.0f},
        {-0.5f, 0, 0.0f},
        {0.5f, 249, 0.7516958f},
        {1.0f, 499, 0.8f},
        // 500 / 499.5 = 1.001001 is where entry 500 begins; 1.001 itself still reads 499,
        // which shows full scale too.
        {1.001f, 499, 0.8f},
        {1.0011f, 500, 0.8f},
        {1.002f, 500, 0.8f},
        {1.003f, 500, 0.8f},
        {2.0f, 999, 1.0f},
        {7.5f, 999, 1.0f},
        {std::numeric_limits<float>::infinity(), 999, 1.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CMeterScale::indexOf(c.peak), c.index) << "peak " << c.peak;
        EXPECT_EQ(scale.target(c.peak), c.target) << "peak " << c.peak;
    }
}

TEST(MeterScale, APeakThatIsNotANumberReadsAsSilence)
{
    const CMeterScale scale;
    for (float nan :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()})
    {
        EXPECT_EQ(CMeterScale::indexOf(nan), 0);
        EXPECT_EQ(scale.target(nan), 0.0f);
    }
}

} // namespace
