#include "editor/SpectrumGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
// Both spectrum views' place on the workshop strip: 391 x 95 pixels.
constexpr double kLeft = 503, kTop = 395, kRight = 894, kBottom = 490;
constexpr double kHeight = kBottom - kTop;

std::vector<int32_t> pointXs()
{
    std::vector<int32_t> xs;
    for (int i = 0; i < kSpectrumPoints; ++i)
        xs.push_back(spectrumAxisX(spectrumPointFrequency(i) / 20.0, kLeft, kRight));
    return xs;
}

TEST(SpectrumGeometry, PointsRunFromTheLeftEdgeToTheRightEdgeOn182Columns)
{
    const std::vector<int32_t> xs = pointXs();
    EXPECT_EQ(xs.front(), 503);
    EXPECT_EQ(xs.back(), 894);
    EXPECT_EQ(std::set<int32_t>(xs.begin(), xs.end()).size(), 182u);
    for (int i = 1; i < kSpectrumPoints; ++i)
        ASSERT_LE(xs[i - 1], xs[i]) << i;
    EXPECT_EQ(spectrumPointFrequency(0), 20.0);
    EXPECT_EQ(spectrumPointFrequency(511), 20000.0);
}

TEST(SpectrumGeometry, GridLinesSitAtTheDecadeMarksAndInSevenths)
{
    const int32_t expectedX[kSpectrumGridColumns] = {554, 594, 633, 685, 724, 763, 815, 854};
    for (int j = 0; j < kSpectrumGridColumns; ++j)
        EXPECT_EQ(spectrumGridX(j, kLeft, kRight), expectedX[j]) << "column " << j;
    const int32_t expectedY[kSpectrumGridRows] = {408, 422, 435, 449, 462, 476, 490};
    for (int i = 1; i <= kSpectrumGridRows; ++i)
        EXPECT_EQ(spectrumGridY(i, kTop, kBottom), expectedY[i - 1]) << "row " << i;
}

TEST(SpectrumGeometry, FallIsATenthOfTheHeightTruncatedAndAtLeastOne)
{
    struct Case
    {
        double height;
        int32_t fall;
    } const cases[] = {{95, 9}, {5, 1}, {0, 1}, {10, 1}, {20, 2}, {30, 3}, {1000, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(spectrumFall(c.height), c.fall) << "height " << c.height;
}

TEST(SpectrumGeometry, PointRisesAtOnceAndSinksByTheFall)
{
    const int32_t fall = spectrumFall(kHeight);
    double y = kBottom - 1;
    y = spectrumPointY(y, 0.5f, kBottom, kHeight, fall);
    EXPECT_EQ(y, 441.0);
    for (double expected : {450.0, 459.0, 468.0, 477.0, 486.0, 489.0, 489.0})
    {
        y = spectrumPointY(y, 0.0f, kBottom, kHeight, fall);
        EXPECT_EQ(y, expected);
    }
    // A level above the current one while sinking: up at once again.
    EXPECT_EQ(spectrumPointY(477.0, 0.3119314f, kBottom, kHeight, fall), 459.0);
    // A slightly lower level than the current one sinks only to it, not by the whole fall.
    EXPECT_EQ(spectrumPointY(441.0, 0.47f, kBottom, kHeight, fall), 444.0);
}

TEST(SpectrumGeometry, AnalyserLevelsLandInsideTheView)
{
    struct Case
    {
        float level;
        double y;
    } const cases[] = {
        {-0.068593323f, 489.0}, // silence: drawn as level 0
        {0.6924561f, 423.0},    // the analyser's highest level: the lower 70 % only
        {1.0f, 394.0},          // no upper clamp: level 1 would reach past the top edge
        {NAN, 489.0},           // samples that are not finite
    };
    for (const Case& c : cases)
        EXPECT_EQ(spectrumPointY(kBottom - 1, c.level, kBottom, kHeight, 9), c.y) << c.level;
}
} // namespace
