#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The 28 cut filters in a fixed order.
std::vector<CCutFilter*> cutFilters(Duskmere& effect)
{
    std::vector<CCutFilter*> filters;
    for (CCutFilter& f : effect.earlyLowCut)
        filters.push_back(&f);
    for (int k = 0; k < kNumEarlyTaps; ++k)
    {
        filters.push_back(&effect.earlyFiltersLeft[k]);
        filters.push_back(&effect.earlyFiltersRight[k]);
    }
    for (CCutFilter& f : effect.lateHighCut)
        filters.push_back(&f);
    for (CCutFilter& f : effect.lateLowCut)
        filters.push_back(&f);
    return filters;
}

std::vector<float> coefficients(Duskmere& effect)
{
    std::vector<float> out;
    for (CCutFilter* f : cutFilters(effect))
        out.push_back(f->coefficient.load());
    return out;
}

void lowerDirtyFlags(Duskmere& effect)
{
    effect.earlyTimesDirty.store(false);
    effect.preDelayDirty.store(false);
}

// The active tank's first left comb and allpass, in samples.
int32_t tankCompensation(Duskmere& effect)
{
    const CReverbTank* tank = effect.activeTank.load();
    return tank->combsLeft[0].length + tank->allpassesLeft[0].length;
}
} // namespace

TEST(SampleRate, BelowFortyFourKilohertzTheRateIsOnlyStored)
{
    auto effect = makeEffect();
    lowerDirtyFlags(*effect);
    const std::vector<float> before = coefficients(*effect);
    const double release = effect->limiter.releaseCoef.load();
    const int32_t combLength = effect->tanks[8]->combsRight[7].length;

    effect->setSampleRate(22050.0f);

    EXPECT_EQ(effect->getSampleRate(), 22050.0f);
    EXPECT_EQ(coefficients(*effect), before);
    EXPECT_EQ(effect->limiter.releaseCoef.load(), release);
    EXPECT_EQ(effect->tanks[8]->combsRight[7].length, combLength);
    EXPECT_EQ(effect->tanks[8]->sampleRate, 44100.0f);
    EXPECT_EQ(effect->earlyLinesLeft[3].sampleRate.load(), 44100u);
    EXPECT_EQ(effect->preDelayLines[1].sampleRate.load(), 44100u);
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(effect->preDelayDirty.load());
}

TEST(SampleRate, FortyEightKilohertzRescalesRetunesAndRaisesBothFlags)
{
    auto effect = makeEffect();
    lowerDirtyFlags(*effect);
    const std::vector<float> before = coefficients(*effect);

    effect->setSampleRate(48000.0f);

    const float factor = 44100.0f / 48000.0f;
    const std::vector<float> after = coefficients(*effect);
    ASSERT_EQ(after.size(), 28u);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i] * factor) << "filter " << i;
    for (CReverbTank* tank : effect->tanks)
        EXPECT_EQ(tank->sampleRate, 48000.0f);
    // The L tank's first left comb: 982 samples at 44100 Hz.
    EXPECT_EQ(effect->tanks[4]->combsLeft[0].length, int32_t(982.0f * 48000.0f / 44100.0f));
    EXPECT_EQ(effect->limiter.releaseCoef.load(), std::pow(2.0, -1.0 / 12000.0));
    for (int k = 0; k < kNumEarlyTaps; ++k)
    {
        EXPECT_EQ(effect->earlyLinesLeft[k].sampleRate.load(), 48000u);
        EXPECT_EQ(effect->earlyLinesRight[k].sampleRate.load(), 48000u);
    }
    EXPECT_EQ(effect->preDelayLines[0].sampleRate.load(), 48000u);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    EXPECT_TRUE(effect->preDelayDirty.load());
    EXPECT_EQ(effect->complexDelay.length, 881u);
    EXPECT_EQ(effect->complexDelay.sampleRate.load(), 44100u);

    // The lines follow at the next recomputation.
    recomputeDelays(*effect);
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 576u); // 12 ms
    EXPECT_EQ(effect->complexDelay.length, 881u);
}

TEST(SampleRate, TheSameRateRaisesTheFlagsAndKeepsEveryCoefficient)
{
    auto effect = makeEffect();
    lowerDirtyFlags(*effect);
    const std::vector<float> before = coefficients(*effect);
    effect->setSampleRate(44100.0f);
    EXPECT_EQ(coefficients(*effect), before);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    EXPECT_TRUE(effect->preDelayDirty.load());
}

TEST(SampleRate, ReturningFromALowRateTunesTheFiltersForTheNewRate)
{
    // A coefficient set while the rate was low carries no rate factor, one set before it the
    // factor of the rate left behind; after the return each must fit the new rate.
    auto effect = makeEffect();
    auto direct = makeEffect();
    effect->setSampleRate(48000.0f);
    effect->setSampleRate(22050.0f);
    effect->setParameter(kParamErLowCut, 0.6f);
    effect->setSampleRate(96000.0f);

    direct->setSampleRate(96000.0f);
    direct->setParameter(kParamErLowCut, 0.6f);
    const std::vector<float> got = coefficients(*effect);
    const std::vector<float> want = coefficients(*direct);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_FLOAT_EQ(got[i], want[i]) << "filter " << i;
}

TEST(SampleRate, RatesBeyondWhatTheTanksTakeAreOnlyStored)
{
    for (float rate : {std::numeric_limits<float>::quiet_NaN(), 1.0e7f,
                       std::numeric_limits<float>::infinity(), -48000.0f, 0.0f})
    {
        auto effect = makeEffect();
        lowerDirtyFlags(*effect);
        const std::vector<float> before = coefficients(*effect);
        effect->setSampleRate(rate);
        EXPECT_EQ(coefficients(*effect), before) << rate;
        EXPECT_EQ(effect->tanks[0]->sampleRate, 44100.0f) << rate;
        EXPECT_FALSE(effect->earlyTimesDirty.load()) << rate;
        render(*effect, noise(512, 0.5f));
    }
}

TEST(EarlyReflectionTimes, FactoryPresetZeroGivesTheLineLengthsOfSingleFloatArithmetic)
{
    auto effect = makeEffect();
    for (int k = 0; k < kNumEarlyTaps; ++k)
        ASSERT_EQ(effect->earlyLinesLeft[k].length, 1u);
    effect->updateEarlyReflectionTimes();
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 529u);  // 12 ms
    EXPECT_EQ(effect->earlyLinesRight[0].length, 755u); // 12 / 0.7 ms is 755.99997 samples
    EXPECT_EQ(effect->earlyLinesLeft[6].length, 2000u); // 0.7 * 2.7000005 * 12 * 2 ms
    EXPECT_EQ(effect->earlyLinesLeft[10].length, 2268u);
    EXPECT_EQ(effect->earlyLinesRight[6].length,
              uint32_t(44100.0 * double(2.7000005f * 12.0f / 1000.0f)));
}

TEST(EarlyReflectionTimes, ADivisorOfZeroLeavesEveryLine)
{
    auto effect = makeEffect();
    effect->typeTimeDivisor.store(0.0f);
    effect->updateEarlyReflectionTimes();
    for (int k = 0; k < kNumEarlyTaps; ++k)
        EXPECT_EQ(effect->earlyLinesRight[k].length, 1u);
}

namespace
{
struct CPreDelayCase
{
    const char* what;
    int sync;
    double tempo;
    double seconds; // before the tank's compensation; < 0: the lines keep their length
    bool compensated;
};
} // namespace

TEST(PreDelay, SyncedTimesAreNoteLengthsLessTheTanksFirstDelay)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CPreDelayCase cases[] = {
        {"1/4 at 120", 3, 120.0, 0.5, true},
        {"1/16 at 300", 1, 300.0, 0.05, true},
        {"1/1D at 60", 10, 60.0, 6.0, true},
        {"1/8T at 90", 12, 90.0, 40.0 / 90.0 * 0.5, true},
        {"1/16T at 300 goes negative", 11, 300.0, 0.0, false},
        {"a tempo near 0 is taken as 20 BPM", 10, 1e-300, 90.0 / 20.0 * 4.0, true},
        {"tempo 0 keeps the lines", 3, 0.0, -1.0, false},
        {"negative tempo keeps the lines", 3, -120.0, -1.0, false},
        {"NaN tempo keeps the lines", 3, nan, -1.0, false},
        {"infinite tempo keeps the lines", 3, std::numeric_limits<double>::infinity(), -1.0, false},
    };
    for (const CPreDelayCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto effect = makeEffect();
        effect->setParameter(kParamLrSync, syncIndexToValue(c.sync));
        ASSERT_EQ(effect->syncIndex.load(), c.sync);
        effect->tempo.store(c.tempo);
        ASSERT_EQ(tankCompensation(*effect), 982 + 579); // the L tank at 44100 Hz
        effect->updatePreDelay();

        uint32_t expected = 881; // the constructor's 20 ms
        if (c.seconds >= 0.0)
        {
            const double compensation = double(float(982 + 579) / 44100.0f);
            const double t = c.compensated ? c.seconds - compensation : 0.0;
            expected = std::max(1u, uint32_t(44100.0 * t));
        }
        EXPECT_EQ(effect->preDelayLines[0].length, expected);
        EXPECT_EQ(effect->preDelayLines[1].length, expected);
    }
}

TEST(PreDelay, TheFreePreDelayFollowsTheKnobWithoutCompensation)
{
    auto effect = makeEffect();
    effect->setParameter(kParamLrPreDelay, 0.04f);
    effect->updatePreDelay();
    EXPECT_EQ(effect->preDelayLines[0].length, 881u);
    EXPECT_EQ(effect->preDelayLines[1].length, 881u);
    effect->setParameter(kParamLrPreDelay, 1.0f);
    effect->updatePreDelay();
    EXPECT_EQ(effect->preDelayLines[1].length, 22050u);
}
