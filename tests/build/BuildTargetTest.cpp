#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <cfloat>

// The exact results depend on these: a build that silently fell back to x87 arithmetic or
// to the wrong word size would still compile and run, but compute other values.
TEST(BuildTarget, WordSizeMatchesTheBuild)
{
    EXPECT_EQ(sizeof(void*), kBuildIsX32 ? 4u : 8u);
}

TEST(BuildTarget, FloatsAreEvaluatedInTheirOwnPrecision)
{
    EXPECT_EQ(FLT_EVAL_METHOD, 0);
    volatile float a = 16777216.0f; // 2^24: adding 1 must round away in single precision
    volatile float b = 1.0f;
    float sum = a + b;
    EXPECT_EQ(sum - a, 0.0f);
}
