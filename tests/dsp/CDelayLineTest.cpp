#include "dsp/CDelayLine.h"

#include "tests/support/AllocationHook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Feeds 1, 2, 3, ... and returns what comes out.
std::vector<float> feedCounting(CDelayLine& line, int count, float first = 1.0f)
{
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(line.process(first + float(i)));
    return out;
}

// A line of length n returns each input exactly n calls later, zeros before.
void expectDelayOf(const std::vector<float>& out, uint32_t n, float first = 1.0f)
{
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float expected = i < n ? 0.0f : first + float(i - n);
        ASSERT_EQ(out[i], expected) << "at call " << i << " for length " << n;
    }
}
} // namespace

TEST(CDelayLine, NewLineDelaysByOneSample)
{
    CDelayLine line;
    EXPECT_TRUE(line.isAllocated());
    EXPECT_EQ(line.length, 1u);
    EXPECT_EQ(line.time, 0.0);
    EXPECT_EQ(line.sampleRate.load(), 44100u);
    expectDelayOf(feedCounting(line, 10), 1);
}

TEST(CDelayLine, TimesBelowOneSampleGiveLengthOne)
{
    for (double seconds : {0.0, 1e-9, 0.99 / 44100.0})
    {
        CDelayLine line;
        ASSERT_TRUE(line.setTime(0.01));
        EXPECT_TRUE(line.setTime(seconds));
        EXPECT_EQ(line.length, 1u) << seconds;
        EXPECT_EQ(line.time, seconds);
        expectDelayOf(feedCounting(line, 5), 1);
    }
}

TEST(CDelayLine, TruncatesTheSampleCountOfASinglePrecisionTime)
{
    // 0.02f is 0.019999999552965164: 881.99998 samples, so 881 and not 882.
    CDelayLine line;
    EXPECT_TRUE(line.setTime(double(0.02f)));
    EXPECT_EQ(line.length, 881u);
    EXPECT_EQ(line.time, double(0.02f));
    expectDelayOf(feedCounting(line, 2000), 881);
}

TEST(CDelayLine, SetTimeRestartsWithZerosEvenForTheSameTime)
{
    CDelayLine line;
    ASSERT_TRUE(line.setTime(100.0 / 44100.0));
    ASSERT_EQ(line.length, 100u);
    feedCounting(line, 150, 1000.0f); // the line is full of earlier samples now
    ASSERT_TRUE(line.setTime(100.0 / 44100.0));
    EXPECT_EQ(line.index, 0u);
    expectDelayOf(feedCounting(line, 300), 100);
}

TEST(CDelayLine, SampleRateTakesEffectOnlyAtTheNextSetTime)
{
    CDelayLine line;
    ASSERT_TRUE(line.setTime(0.001)); // 44 samples
    ASSERT_EQ(line.length, 44u);
    feedCounting(line, 10);
    const uint32_t index = line.index;

    line.sampleRate.store(96000);
    EXPECT_EQ(line.length, 44u);
    EXPECT_EQ(line.time, 0.001);
    EXPECT_EQ(line.index, index);
    // Still the same contents: the 11th input leaves 44 calls after it went in.
    std::vector<float> out = feedCounting(line, 40, 11.0f);
    EXPECT_EQ(out[34], 1.0f);

    ASSERT_TRUE(line.setTime(0.001));
    EXPECT_EQ(line.length, 96u);
}

TEST(CDelayLine, RejectedTimesLeaveTheLineAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A tempo-synced pre-delay at a host tempo near 0 asks for hours.
    const double tooLong = (double(CDelayLine::kMaxLength) + 1.0) / 44100.0;
    for (double seconds : {nan, inf, -inf, -1.0, tooLong, 3600.0})
    {
        CDelayLine line;
        ASSERT_TRUE(line.setTime(0.001));
        feedCounting(line, 10);
        const uint32_t index = line.index;
        EXPECT_FALSE(line.setTime(seconds)) << seconds;
        EXPECT_EQ(line.length, 44u);
        EXPECT_EQ(line.time, 0.001);
        EXPECT_EQ(line.index, index);
        std::vector<float> out = feedCounting(line, 40, 11.0f);
        EXPECT_EQ(out[34], 1.0f) << seconds;
    }
}

TEST(CDelayLine, AcceptsTheLongestDelay)
{
    CDelayLine line;
    line.sampleRate.store(1);
    EXPECT_TRUE(line.setTime(double(CDelayLine::kMaxLength)));
    EXPECT_EQ(line.length, CDelayLine::kMaxLength);
    EXPECT_FALSE(line.setTime(double(CDelayLine::kMaxLength) + 1.0));
    EXPECT_EQ(line.length, CDelayLine::kMaxLength);
}

TEST(CDelayLine, FailedAllocationKeepsDelayingAsBefore)
{
    CDelayLine line;
    ASSERT_TRUE(line.setTime(0.001));
    feedCounting(line, 10);
    const uint32_t index = line.index;
    const float* buffer = line.buffer;
    {
        CFailingAllocation failing;
        EXPECT_FALSE(line.setTime(0.5));
        EXPECT_EQ(failing.refused(), 1);
    }
    EXPECT_EQ(line.length, 44u);
    EXPECT_EQ(line.time, 0.001);
    EXPECT_EQ(line.index, index);
    EXPECT_EQ(line.buffer, buffer);
    std::vector<float> out = feedCounting(line, 40, 11.0f);
    EXPECT_EQ(out[34], 1.0f);
}

TEST(CDelayLine, LineWithoutItsFirstBufferIsSilentUntilSetTimeSucceeds)
{
    std::unique_ptr<CDelayLine> made;
    {
        CFailingAllocation failing;
        made = std::make_unique<CDelayLine>();
    }
    CDelayLine& line = *made;
    EXPECT_FALSE(line.isAllocated());
    EXPECT_EQ(line.length, 1u);
    for (float out : feedCounting(line, 5))
        EXPECT_EQ(out, 0.0f);
    ASSERT_TRUE(line.setTime(3.0 / 44100.0));
    EXPECT_TRUE(line.isAllocated());
    expectDelayOf(feedCounting(line, 10), 3);
}

TEST(CDelayLine, StepDuringASwapGivesZeroAndDoesNotMove)
{
    CDelayLine line;
    ASSERT_TRUE(line.setTime(4.0 / 44100.0));
    feedCounting(line, 6); // holds 3, 4, 5, 6; index 2
    const uint32_t index = line.index;

    line.busy.store(true); // as a resize does while it swaps the buffer
    EXPECT_EQ(line.process(100.0f), 0.0f);
    EXPECT_EQ(line.index, index);
    line.busy.store(false);

    EXPECT_EQ(line.process(7.0f), 3.0f);
    EXPECT_FALSE(line.busy.load());
}
