// The deferred recomputations that the editor's timer runs, fed with what a careless host can
// leave in the parameters and the sample rate: the lines must keep lengths they can hold, and
// the audio that follows must stay finite.

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool finite(const CBlock& block)
{
    for (std::size_t i = 0; i < block.frames(); ++i)
        if (!std::isfinite(block.left[i]) || !std::isfinite(block.right[i]))
            return false;
    return true;
}

void expectLinesWithinBounds(const Duskmere& effect, const char* what)
{
    for (int k = 0; k < kNumEarlyTaps; ++k)
        for (const CDelayLine* line : {&effect.earlyLinesLeft[k], &effect.earlyLinesRight[k]})
        {
            EXPECT_GE(line->length, 1u) << what << ", tap " << k;
            EXPECT_LE(line->length, CDelayLine::kMaxLength) << what << ", tap " << k;
        }
    for (const CDelayLine& line : effect.preDelayLines)
        EXPECT_LE(line.length, CDelayLine::kMaxLength) << what;
}

} // namespace

// Every parameter that shapes a delay time, set to values far outside 0..1, with the free and
// the synced pre-delay; then the timer's recomputations and a block of noise.
TEST(HostileValues, DelayRecomputationsKeepLengthsTheLinesCanHold)
{
    const int timeParameters[] = {kParamEr2Delay, kParamEr6Delay, kParamEr2Spread,  kParamEr6Spread,
                                  kParamWidth,    kParamType,     kParamLrPreDelay, kParamLrSync};
    for (float value : {kNaN, kInf, -kInf, -1.0f, 2.0f, 1e30f, -1e30f})
    {
        auto effect = makeEffect();
        for (int index : timeParameters)
            effect->setParameter(index, value);
        recomputeDelays(*effect);
        expectLinesWithinBounds(*effect, "after the parameters");
        EXPECT_TRUE(finite(render(*effect, noise(2048, 0.5f)))) << value;

        // A synced pre-delay at a tempo the host should never report.
        effect->setParameter(kParamLrSync, 0.125f);
        for (double bpm : {0.0, -1.0, 1e-300, 1e300, static_cast<double>(value)})
        {
            effect->tempo.store(bpm);
            recomputeDelays(*effect);
            expectLinesWithinBounds(*effect, "at an odd tempo");
        }
        EXPECT_TRUE(finite(render(*effect, noise(2048, 0.5f)))) << value;
    }
}

// A sample rate that the tanks do not take is still stored, and the recomputations use it.
TEST(HostileValues, DelayRecomputationsAtRatesTheTanksRefuse)
{
    for (float rate : {kNaN, kInf, 0.0f, -44100.0f, 1e-30f, 1e30f})
    {
        auto effect = makeEffect();
        effect->setSampleRate(rate);
        effect->setParameter(kParamLrSync, 0.125f);
        recomputeDelays(*effect);
        expectLinesWithinBounds(*effect, "at an odd rate");
        EXPECT_TRUE(finite(render(*effect, noise(2048, 0.5f)))) << rate;
    }
}
