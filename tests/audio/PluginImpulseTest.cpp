#include "PluginImpulse.h"

#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr std::size_t kFrames = 16384;

const CImpulseResponse& response(int blockSize)
{
    static CImpulseResponse responses[3];
    const int slot = blockSize == 1 ? 0 : (blockSize == 64 ? 1 : 2);
    if (responses[slot].left.empty())
    {
        EXPECT_TRUE(renderImpulse(DUSKMERE_PLUGIN_PATH, kFrames, blockSize, responses[slot]));
    }
    return responses[slot];
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// A cut filter's low-pass output for its first input of 0 from rest: both stages move from 0
// toward the anti-denormal offset.
float firstSilentStep(float coefficient)
{
    const float stage1 = ((0.0f + 1e-13f) - 0.0f) * coefficient + 0.0f;
    return (stage1 - 0.0f) * coefficient + 0.0f;
}

float cutoff(float x)
{
    return (std::pow(20.0f, x) - 1.0f) / 19.0f; // at 44100 Hz
}

// The output of frame 0, which leaves the limiter at frame 12. At frame 0 every delay line and
// the tank still hold zeros, so all that reaches the output is what the early-reflection
// filters make of those zeros, through the tap gains, the early level and the share the leak
// leaves in the wet mix. Factory preset 0 ("Studio A"): Absorb 0.049098, ER gains 0.636364,
// Complex 0.505, ER-Leak 0.25, levels, gains and the mix at 1 (In-Gain and Out-Gain 0.5).
float firstOutput(bool right)
{
    const float absorb = 0.049098f;
    const float tap0 = firstSilentStep(cutoff(1.0f - absorb));
    const float shaped = firstSilentStep(cutoff(1.0f - absorb * 0.5f));
    const float tap6 = firstSilentStep(cutoff(0.9f));
    const float complexTap = firstSilentStep(cutoff(0.4f));

    // The smoothed values after their first step from the constructor's start values.
    const float gain = std::min(0.7f + 0.0001f, 0.636364f * 1.1f); // taps 1..5
    const float cx = std::min(0.5f + 0.0001f, 0.505f);
    const float leak = 0.25f * 0.8f;

    const float e0 = tap0 * 0.4f;
    const float e6 = tap6 * 0.5f;
    const float ek = shaped * gain * 1.0f;
    const float c = complexTap * 1.2f * cx;
    float sum = e6 + e0 + ek + ek + ek + ek + ek;
    // The right complex sum passes its own 881-sample delay, still empty.
    sum = right ? sum + 0.0f : sum + (c + c + c);
    const float er = sum * (1.0f * (right ? 1.08f : 0.92f));
    const float wet = er * (1.0f - leak);
    const float out = 1.0f * 1.0f * 1.0f * (1.0f - 1.0f) + (0.0f + wet) * 1.0f * 1.0f;
    const float outputGain = kBuildIsX32 ? 0.992004f : 0.99200404f;
    return out * 1.0f * outputGain * 0.998f;
}
} // namespace

TEST(PluginImpulse, TwoRunsAndEveryBlockSizeRenderTheSameBits)
{
    CImpulseResponse again;
    ASSERT_TRUE(renderImpulse(DUSKMERE_PLUGIN_PATH, kFrames, 64, again));
    EXPECT_TRUE(sameBits(again.left, response(64).left));
    EXPECT_TRUE(sameBits(again.right, response(64).right));
    for (int blockSize : {1, 4096})
    {
        EXPECT_TRUE(sameBits(response(blockSize).left, response(64).left)) << blockSize;
        EXPECT_TRUE(sameBits(response(blockSize).right, response(64).right)) << blockSize;
    }
}

TEST(PluginImpulse, TheFirstSamplesAreTheLimitersDelayAndTheFiltersFirstStep)
{
    const CImpulseResponse& r = response(64);
    for (std::size_t n = 0; n < 12; ++n)
    {
        EXPECT_EQ(r.left[n], 0.0f) << n;
        EXPECT_EQ(r.right[n], 0.0f) << n;
    }
    EXPECT_EQ(r.left[12], firstOutput(false));
    EXPECT_EQ(r.right[12], firstOutput(true));
    EXPECT_GT(r.left[12], 0.0f);
}

TEST(PluginImpulse, TheResponseIsAFiniteTailWithinTheCeiling)
{
    const CImpulseResponse& r = response(64);
    float loudest = 0.0f;
    float late = 0.0f;
    for (std::size_t n = 0; n < kFrames; ++n)
    {
        ASSERT_TRUE(std::isfinite(r.left[n]) && std::isfinite(r.right[n])) << n;
        loudest = std::max({loudest, std::fabs(r.left[n]), std::fabs(r.right[n])});
        if (n > 8000)
            late = std::max(late, std::fabs(r.left[n]));
    }
    EXPECT_LE(loudest, 0.998f);
    EXPECT_GT(loudest, 1e-3f);
    EXPECT_GT(late, 1e-5f);
}
