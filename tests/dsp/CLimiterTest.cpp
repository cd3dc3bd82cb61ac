#include "dsp/CLimiter.h"

#include "tests/support/AllocationHook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
uint32_t bitsOf(float x)
{
    uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

struct CStereo
{
    std::vector<float> left;
    std::vector<float> right;
};

CStereo run(CLimiter& limiter, const CStereo& in)
{
    CStereo out = in;
    for (size_t i = 0; i < in.left.size(); ++i)
        limiter.process(out.left[i], out.right[i]);
    return out;
}

CStereo noise(size_t n, float amplitude, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    CStereo s;
    for (size_t i = 0; i < n; ++i)
    {
        s.left.push_back(dist(rng));
        s.right.push_back(dist(rng));
    }
    return s;
}

// The limiter step as it is written out for two channels: each side follows the linked level
// and plans its own queue of 12 gains, shifted down by one place every call.
class CShiftingLimiter
{
public:
    explicit CShiftingLimiter(const CLimiter& like)
        : release(like.releaseCoef.load()), ceiling(like.ceiling), outputGain(like.outputGain)
    {
    }

    void process(float& left, float& right)
    {
        const float dl = delay[0][writeIndex];
        const float dr = delay[1][writeIndex];
        delay[0][writeIndex] = left;
        delay[1][writeIndex] = right;
        writeIndex = (writeIndex + 1) % 12;
        const float aLeft = std::fabs(left) + 1e-24f;
        const float aRight = std::fabs(right) + 1e-24f;
        const float p = aLeft < aRight ? aRight : aLeft;
        float gains[2];
        for (int side = 0; side < 2; ++side)
        {
            float& peakOf = peak[side];
            float& holdOf = hold[side];
            if (p >= peakOf)
            {
                peakOf = p;
                holdOf = 0.0f;
            }
            else if (holdOf >= 12.0f)
            {
                holdOf = 0.0f;
                peakOf = float(double(p) + double(peakOf - p) * release);
            }
            else
            {
                holdOf = holdOf + 1.0f;
            }
            float* queue = ramp[side];
            for (int i = 0; i < 11; ++i)
                queue[i] = queue[i + 1];
            const float target = peakOf > ceiling ? ceiling / peakOf : 1.0f;
            if (queue[10] > target)
            {
                const float step = (target - queue[0]) / 11.0f;
                for (int i = 1; i <= 10; ++i)
                    queue[i] = float(i) * step + queue[0];
            }
            queue[11] = target;
            gains[side] = queue[0];
        }
        left = clip(dl * gains[0] * outputGain) * ceiling;
        right = clip(dr * gains[1] * outputGain) * ceiling;
    }

private:
    static float clip(float x) { return x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x); }

    double release;
    float ceiling;
    float outputGain;
    float delay[2][12] = {};
    float ramp[2][12] = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    float peak[2] = {};
    float hold[2] = {};
    int writeIndex = 0;
};

// As the effect sets it up: 250 ms release at 44100 Hz.
void useEffectRelease(CLimiter& limiter)
{
    limiter.releaseMs = 250.0f;
    limiter.updateReleaseCoef();
}
} // namespace

TEST(CLimiter, ConstructsWithFiftyMillisecondsAtCdRate)
{
    CLimiter limiter;
    EXPECT_TRUE(limiter.isAllocated());
    EXPECT_EQ(limiter.lookahead, 12u);
    EXPECT_EQ(limiter.releaseCoef.load(), 0.9996856969407196); // 2^(-1/2205)
    EXPECT_EQ(limiter.ceiling, 0.998f);
    // The two builds differ here by one unit in the last place, on purpose (CLimiter.h says why).
    EXPECT_EQ(bitsOf(limiter.outputGain), kBuildIsX32 ? 0x3f7df3f9u : 0x3f7df3fau);
    for (uint32_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(limiter.ramp[i], 1.0f);
        EXPECT_EQ(limiter.delayLeft[i], 0.0f);
        EXPECT_EQ(limiter.delayRight[i], 0.0f);
    }
}

TEST(CLimiter, ReleaseRule)
{
    struct Case
    {
        float ms;
        float rate;
        double coef;
    };
    const Case cases[] = {
        {250.0f, 44100.0f, 0.9999371314837402}, // 2^(-1/11025), the effect's setting
        {250.0f, 48000.0f, 0.9999422394031608}, // 2^(-1/12000)
        {0.0f, 44100.0f, 0.0},
        {-5.0f, 44100.0f, 0.0},
    };
    for (const Case& c : cases)
    {
        CLimiter limiter;
        limiter.releaseMs = c.ms;
        limiter.sampleRate = c.rate;
        limiter.updateReleaseCoef();
        EXPECT_EQ(limiter.releaseCoef.load(), c.coef) << c.ms << " ms at " << c.rate;
    }
}

TEST(CLimiter, FirstTwelveOutputsAreSilent)
{
    CLimiter limiter;
    CStereo out = run(limiter, noise(12, 5.0f, 1));
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(out.left[i], 0.0f);
        EXPECT_EQ(out.right[i], 0.0f);
    }
}

TEST(CLimiter, QuietSignalOnlyPassesTheOutputGainAndCeiling)
{
    CLimiter limiter;
    CStereo in;
    in.left.assign(100, 0.5f);
    in.right.assign(100, 0.5f);
    CStereo out = run(limiter, in);
    const float expected = kBuildIsX32 ? 0.49500999f : 0.49501002f;
    for (size_t i = 12; i < 100; ++i)
    {
        EXPECT_EQ(out.left[i], expected);
        EXPECT_EQ(out.right[i], expected);
    }

    // Any level up to the ceiling keeps the gain at 1: the input of 12 calls earlier, scaled.
    CLimiter second;
    CStereo quiet = noise(2000, 0.998f, 2);
    CStereo limited = run(second, quiet);
    for (size_t i = 12; i < quiet.left.size(); ++i)
    {
        ASSERT_EQ(limited.left[i], quiet.left[i - 12] * second.outputGain * second.ceiling);
        ASSERT_EQ(limited.right[i], quiet.right[i - 12] * second.outputGain * second.ceiling);
    }
    EXPECT_EQ(second.gainLeft, 1.0f);
}

TEST(CLimiter, NoOutputExceedsTheCeiling)
{
    for (float amplitude : {1.0f, 4.0f, 1e6f, 3e38f})
    {
        CLimiter limiter;
        useEffectRelease(limiter);
        CStereo out = run(limiter, noise(20000, amplitude, 3));
        for (size_t i = 0; i < out.left.size(); ++i)
        {
            ASSERT_LE(std::fabs(out.left[i]), 0.998f) << amplitude << " at " << i;
            ASSERT_LE(std::fabs(out.right[i]), 0.998f) << amplitude << " at " << i;
        }
    }
}

TEST(CLimiter, SingleLoudSampleRampsBothGainsAndHoldsThePeak)
{
    CLimiter limiter;
    useEffectRelease(limiter);
    std::vector<float> gains;
    std::vector<float> peaks;
    float leftOut12 = 0.0f;
    float rightOut12 = 0.0f;
    for (int call = 0; call < 40; ++call)
    {
        float left = call == 0 ? 2.0f : 0.0f;
        float right = 0.0f;
        limiter.process(left, right);
        ASSERT_EQ(limiter.gainLeft, limiter.gainRight) << call;
        ASSERT_EQ(limiter.peakLeft, limiter.peakRight) << call;
        gains.push_back(limiter.gainLeft);
        peaks.push_back(limiter.peakLeft);
        if (call == 12)
        {
            leftOut12 = left;
            rightOut12 = right;
        }
        else
        {
            EXPECT_EQ(left, 0.0f) << call;
        }
    }
    // A straight line from 1 to 0.998 / 2 over the 11 calls after it arrives.
    EXPECT_EQ(gains[0], 1.0f);
    for (int call = 1; call < 11; ++call)
        EXPECT_NEAR(gains[call], 1.0f - float(call) * (0.501f / 11.0f), 1e-6f) << call;
    EXPECT_EQ(gains[11], 0.499f);
    EXPECT_EQ(gains[12], 0.499f);
    // It leaves 12 calls after it entered.
    EXPECT_EQ(leftOut12, kBuildIsX32 ? 0.98803997f : 0.98804003f);
    EXPECT_EQ(rightOut12, 0.0f);

    // The peak holds for 12 calls, decays on the 13th, then once every 13 calls.
    for (int call = 0; call <= 12; ++call)
        EXPECT_EQ(peaks[call], 2.0f) << call;
    EXPECT_EQ(peaks[13], 1.9998742f);
    for (int call = 14; call <= 25; ++call)
        EXPECT_EQ(peaks[call], peaks[13]) << call;
    EXPECT_LT(peaks[26], peaks[25]);
}

// The limiter keeps one queue for both sides, as a ring: over loud bursts, replans, holds and
// releases it must give every bit of what two shifted queues give.
TEST(CLimiter, OneRingQueueGivesWhatTwoShiftedQueuesGive)
{
    for (float releaseMs : {250.0f, 1.0f})
    {
        CLimiter limiter;
        limiter.releaseMs = releaseMs;
        limiter.updateReleaseCoef();
        CShiftingLimiter reference(limiter);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        for (int i = 0; i < 200000; ++i)
        {
            // Bursts of rising and falling level, with single spikes between them.
            const float level = (i / 700) % 3 == 0 ? 0.3f : 1.0f + float((i / 350) % 7);
            float left = dist(rng) * level * (i % 997 == 0 ? 20.0f : 1.0f);
            float right = dist(rng) * level * 0.5f;
            float refLeft = left;
            float refRight = right;
            limiter.process(left, right);
            reference.process(refLeft, refRight);
            ASSERT_EQ(bitsOf(left), bitsOf(refLeft)) << releaseMs << " at " << i;
            ASSERT_EQ(bitsOf(right), bitsOf(refRight)) << releaseMs << " at " << i;
        }
    }
}

TEST(CLimiter, LoudRightChannelLowersTheLeftGainJustAsMuch)
{
    CLimiter limiter;
    float leftAt12 = 0.0f;
    for (int call = 0; call <= 12; ++call)
    {
        float left = 0.5f;
        float right = call == 0 ? -2.0f : 0.0f;
        limiter.process(left, right);
        if (call == 12)
            leftAt12 = left;
    }
    EXPECT_EQ(limiter.gainLeft, 0.499f);
    EXPECT_EQ(leftAt12, 0.5f * 0.499f * limiter.outputGain * limiter.ceiling);
}

// The owner reports `lookahead` samples of latency to the host: wherever the loudest input
// sits, the loudest output must come exactly that much later.
TEST(CLimiter, ReportedDelayIsWhereThePeakLands)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 20; ++trial)
    {
        CLimiter limiter;
        useEffectRelease(limiter);
        CStereo in = noise(600, 0.2f, 100 + trial);
        const size_t at = 50 + rng() % 400;
        const float level = trial % 2 ? 0.9f : 3.0f; // below and above the ceiling
        (trial % 3 ? in.left : in.right)[at] = level;
        CStereo out = run(limiter, in);
        size_t loudest = 0;
        float max = 0.0f;
        for (size_t i = 0; i < out.left.size(); ++i)
        {
            const float m = std::max(std::fabs(out.left[i]), std::fabs(out.right[i]));
            if (m > max)
            {
                max = m;
                loudest = i;
            }
        }
        EXPECT_EQ(loudest, at + limiter.lookahead) << "trial " << trial;
    }
}

TEST(CLimiter, SamplesThatAreNotFiniteEnterAsSilence)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CStereo dirty = noise(3000, 1.5f, 5);
    CStereo clean = dirty;
    const size_t places[] = {10, 11, 500, 1999};
    const float values[] = {nan, inf, -inf, nan};
    for (size_t k = 0; k < 4; ++k)
    {
        (k % 2 ? dirty.right : dirty.left)[places[k]] = values[k];
        (k % 2 ? clean.right : clean.left)[places[k]] = 0.0f;
    }
    CLimiter a;
    CLimiter b;
    CStereo outDirty = run(a, dirty);
    CStereo outClean = run(b, clean);
    for (size_t i = 0; i < dirty.left.size(); ++i)
    {
        ASSERT_TRUE(std::isfinite(outDirty.left[i]) && std::isfinite(outDirty.right[i])) << i;
        ASSERT_EQ(bitsOf(outDirty.left[i]), bitsOf(outClean.left[i])) << i;
        ASSERT_EQ(bitsOf(outDirty.right[i]), bitsOf(outClean.right[i])) << i;
    }
}

TEST(CLimiter, FailedAllocationGivesASilentLimiter)
{
    for (int succeed = 0; succeed < 3; ++succeed)
    {
        std::unique_ptr<CLimiter> limiter;
        {
            CFailingAllocation failing(succeed);
            limiter = std::make_unique<CLimiter>();
            EXPECT_GE(failing.refused(), 1);
        }
        EXPECT_FALSE(limiter->isAllocated()) << succeed;
        EXPECT_EQ(limiter->ramp, nullptr);
        EXPECT_EQ(limiter->delayRight, nullptr);
        float left = 0.7f;
        float right = -3.0f;
        limiter->process(left, right);
        EXPECT_EQ(left, 0.0f);
        EXPECT_EQ(right, 0.0f);
    }
}
