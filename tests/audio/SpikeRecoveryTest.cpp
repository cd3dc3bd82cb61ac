// A plug-in upstream that blows up hands over huge finite samples. One such sample once raised
// the limiter's held peak so far that the output stayed muted for minutes (five after a
// single 1e30). Input beyond 1000 now enters limited to 1000, as input that is not finite
// enters as 0, so the output comes back within the reverb's own tail time.

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace
{

constexpr std::size_t kRate = 44100;
constexpr std::size_t kWindow = kRate / 10; // level measured per 100 ms

// Noise with `spike` written over both channels from `start` for `length` samples, the sign
// alternating as an oscillating blow-up would.
CBlock spiked(std::size_t frames, std::size_t start, std::size_t length, float spike)
{
    CBlock block = noise(frames, 0.25f);
    for (std::size_t i = start; i < start + length; ++i)
    {
        const float s = (i - start) % 2 == 0 ? spike : -spike;
        block.left[i] = s;
        block.right[i] = s;
    }
    return block;
}

double windowLevel(const CBlock& block, std::size_t first)
{
    double sum = 0.0;
    for (std::size_t i = first; i < first + kWindow; ++i)
        sum += double(block.left[i]) * block.left[i] + double(block.right[i]) * block.right[i];
    return sum;
}

// Seconds from `start` until the output stays within 1 dB of the spike-free render's level.
double secondsUntilNormal(const CBlock& out, const CBlock& reference, std::size_t start)
{
    double last = 0.0;
    for (std::size_t first = start; first + kWindow <= out.frames(); first += kWindow)
    {
        const double ratio = windowLevel(out, first) / windowLevel(reference, first);
        if (!(std::fabs(10.0 * std::log10(ratio)) <= 1.0))
            last = double(first + kWindow - start) / kRate;
    }
    return last;
}

CBlock renderFresh(const CBlock& input)
{
    auto effect = makeEffect();
    recomputeDelays(*effect);
    return render(*effect, input);
}

} // namespace

// Program 0 on noise at a normal level, with the spikes a blown-up plug-in upstream hands over:
// single samples up to FLT_MAX and half a second of huge or integer-scaled input.
TEST(SpikeRecovery, OutputReturnsToItsNormalLevelWithinTheTailTime)
{
    struct Case
    {
        const char* what;
        float spike;
        double seconds; // how long the spike lasts
        double limit;   // seconds allowed until the output is back to normal
    };
    const Case cases[] = {
        {"one sample of 1e30", 1e30f, 0.0, 30.0},
        {"one sample of FLT_MAX", FLT_MAX, 0.0, 30.0},
        {"1e20 for 0.5 s", 1e20f, 0.5, 30.0},
        {"integer-scaled input for 0.5 s", 32767.0f, 0.5, 30.0},
        {"1000 for 0.5 s, the bound itself", 1000.0f, 0.5, 30.0},
    };
    const std::size_t start = 2 * kRate;
    const std::size_t frames = start + 45 * kRate;
    const CBlock reference = renderFresh(noise(frames, 0.25f));
    for (const Case& c : cases)
    {
        const std::size_t length = std::max<std::size_t>(1, std::size_t(c.seconds * kRate));
        const CBlock out = renderFresh(spiked(frames, start, length, c.spike));
        const double recovery = secondsUntilNormal(out, reference, start);
        std::printf("%s: back to normal after %.1f s\n", c.what, recovery);
        EXPECT_LE(recovery, c.limit) << c.what;
    }
}

// A finite sample beyond the bound acts exactly as the bound with its sign; one inside passes
// as it comes (the render checksums hold everything within it bit for bit).
TEST(SpikeRecovery, SampleBeyondTheBoundEntersAsTheBound)
{
    const std::size_t frames = kRate;
    for (float spike : {1000.0001f, 1e30f, FLT_MAX})
    {
        EXPECT_TRUE(identical(renderFresh(spiked(frames, 1000, 3, spike)),
                              renderFresh(spiked(frames, 1000, 3, 1000.0f))))
            << spike;
    }
    EXPECT_FALSE(identical(renderFresh(spiked(frames, 1000, 3, 999.0f)),
                           renderFresh(spiked(frames, 1000, 3, 1000.0f))));
}
