#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

namespace
{

// One effect shared by the setter tests; each test starts from program 0 at 44100 Hz with the
// mix unlocked, a free pre-delay and every flag lowered.
class Setter : public testing::Test
{
protected:
    static void SetUpTestSuite() { effect = makeEffect().release(); }
    static void TearDownTestSuite()
    {
        delete effect;
        effect = nullptr;
    }
    void SetUp() override
    {
        effect->mixLocked.store(false);
        effect->setSampleRate(44100.0f);
        effect->setProgram(0);
        lowerFlags(*effect);
    }
    static float coefficient(const CCutFilter& filter) { return load(filter.coefficient); }

    static Duskmere* effect;
};
Duskmere* Setter::effect = nullptr;

// Every cut-filter coefficient that a parameter sets, in a fixed order.
std::vector<float> parameterCoefficients(const Duskmere& e)
{
    std::vector<float> c;
    for (const CCutFilter* bank : {e.earlyLowCut, e.lateLowCut, e.lateHighCut})
        for (int side = 0; side < 2; ++side)
            c.push_back(load(bank[side].coefficient));
    for (int k = 0; k <= 5; ++k)
    {
        c.push_back(load(e.earlyFiltersLeft[k].coefficient));
        c.push_back(load(e.earlyFiltersRight[k].coefficient));
    }
    return c;
}

} // namespace

TEST_F(Setter, CutoffCoefficientsAtTheBaseRate)
{
    EXPECT_EQ(effect->cutoffToCoefficient(0.0f), 0.0f);
    EXPECT_EQ(effect->cutoffToCoefficient(1.0f), 1.0f);
    EXPECT_EQ(effect->cutoffToCoefficient(0.4f), 0.121813372f);
    EXPECT_EQ(effect->cutoffToCoefficient(0.5f), 0.182743996f);
    EXPECT_EQ(effect->cutoffToCoefficient(0.6f), 0.264956683f);
    EXPECT_EQ(effect->cutoffToCoefficient(0.9f), 0.727509916f);
}

TEST_F(Setter, CutParametersSetBothSides)
{
    struct Case
    {
        int index;
        float value;
        const CCutFilter* filters; // the left/right pair
        float expected;
    };
    const Case cases[] = {
        {kParamErLowCut, 0.0f, effect->earlyLowCut, 0.00160055410f},
        {kParamErLowCut, 1.0f, effect->earlyLowCut, 0.968933702f},
        // The late low cut spans 0.001 .. 0.4 with the single-precision factor 0.4 - 0.001,
        // so its top equals the complex taps' c(0.4).
        {kParamLrLowCut, 0.0f, effect->lateLowCut, 0.000157908391f},
        {kParamLrLowCut, 1.0f, effect->lateLowCut, 0.121813372f},
        // LR-HFCut stops opening its filter at 0.6 of the scale.
        {kParamLrHighCut, 1.0f, effect->lateHighCut, 0.264956683f},
        {kParamLrHighCut, 0.9f, effect->lateHighCut, 0.264956683f},
        {kParamLrHighCut, 0.0f, effect->lateHighCut, 1.0f},
        {kParamLrHighCut, -1.0f, effect->lateHighCut, 1.0f},
    };
    for (const Case& c : cases)
    {
        effect->setParameter(c.index, c.value);
        EXPECT_EQ(coefficient(c.filters[0]), c.expected) << c.index << " at " << c.value;
        EXPECT_EQ(coefficient(c.filters[1]), c.expected) << c.index << " at " << c.value;
    }
}

// Cut values outside 0..1 once gave coefficients below 0 or far above 1: filters that grew
// without bound and silenced the effect for good (the limiter turns what is not finite into
// silence). The coefficients now stop at 0 and 1.
TEST_F(Setter, CutValuesOutsideTheRangeKeepTheFiltersStable)
{
    struct Case
    {
        int index;
        float value;
        const CCutFilter* filters; // the left/right pair, or tap 0 of each side for Absorb
        float expected;
    };
    const Case cases[] = {
        {kParamErLowCut, 2.0f, effect->earlyLowCut, 1.0f},
        {kParamErLowCut, -1.0f, effect->earlyLowCut, 0.0f},
        {kParamLrLowCut, 4.0f, effect->lateLowCut, 1.0f},
        {kParamLrLowCut, -1.0f, effect->lateLowCut, 0.0f},
        {kParamAbsorb, 1.01f, effect->earlyFiltersLeft, 0.0f},
        {kParamAbsorb, -1.0f, effect->earlyFiltersLeft, 1.0f},
        {kParamAbsorb, 1.01f, effect->earlyFiltersRight, 0.0f},
    };
    for (const Case& c : cases)
    {
        effect->setParameter(c.index, c.value);
        const bool absorb = c.index == kParamAbsorb;
        EXPECT_EQ(coefficient(c.filters[0]), c.expected) << c.index << " at " << c.value;
        if (!absorb)
        {
            EXPECT_EQ(coefficient(c.filters[1]), c.expected) << c.index << " at " << c.value;
        }
    }
    // A rate that is not a number makes every new coefficient NaN before the limit: it holds.
    effect->setSampleRate(NAN);
    effect->setParameter(kParamErLowCut, 0.5f);
    EXPECT_EQ(coefficient(effect->earlyLowCut[0]), 0.0f);
    effect->setSampleRate(44100.0f);
    EXPECT_EQ(coefficient(effect->earlyLowCut[0]),
              effect->cutoffToCoefficient(0.5f * 0.98f + 0.01f));
}

TEST_F(Setter, AbsorbDarkensTapZeroTwiceAsMuch)
{
    effect->setParameter(kParamAbsorb, 1.0f);
    for (const CCutFilter* side : {effect->earlyFiltersLeft, effect->earlyFiltersRight})
    {
        EXPECT_EQ(coefficient(side[0]), 0.0f);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(coefficient(side[k]), 0.182743996f) << k;
        // The fixed taps keep their own filters.
        EXPECT_EQ(coefficient(side[6]), 0.727509916f);
    }
    effect->setParameter(kParamAbsorb, 0.0f);
    for (const CCutFilter* side : {effect->earlyFiltersLeft, effect->earlyFiltersRight})
        for (int k = 0; k <= 5; ++k)
            EXPECT_EQ(coefficient(side[k]), 1.0f) << k;
}

TEST_F(Setter, CoefficientsFollowTheSampleRate)
{
    const auto atBase = parameterCoefficients(*effect);
    struct Case
    {
        float rate;
        float scale; // 44100 / rate in single precision, 1 up to 44100 Hz
    };
    for (const Case& c : {Case{96000.0f, 0.459374994f}, Case{48000.0f, 0.918749988f},
                          Case{88200.0f, 0.5f}, Case{32000.0f, 1.0f}})
    {
        effect->setSampleRate(c.rate);
        effect->setProgram(0);
        const auto atRate = parameterCoefficients(*effect);
        for (size_t i = 0; i < atBase.size(); ++i)
            EXPECT_EQ(atRate[i], atBase[i] * c.scale) << c.rate << " Hz, filter " << i;
        effect->setSampleRate(44100.0f);
    }
}

TEST_F(Setter, HighCutDampsTheActiveTank)
{
    CReverbTank& tank = *effect->activeTank.load();
    effect->setParameter(kParamLrHighCut, 1.0f);
    EXPECT_EQ(load(tank.damping), 0.0800000057f);
    // The combs take the damping only through the tank's update.
    EXPECT_EQ(load(tank.combsLeft[0].dampPole), 0.0800000057f);
    EXPECT_EQ(load(tank.combsRight[7].dampGain), 1.0f - 0.0800000057f);
    effect->setParameter(kParamLrHighCut, 0.0f);
    EXPECT_EQ(load(tank.damping), 0.0f);
    EXPECT_EQ(load(tank.combsLeft[3].dampPole), 0.0f);
}

TEST_F(Setter, LateSettingsReachTheActiveTankOnly)
{
    CReverbTank& active = *effect->activeTank.load();
    const CReverbTank& other = *effect->tanks[0];
    const float otherDecay = load(other.decay);
    const float otherDepth = load(other.tremoloDepth);

    effect->setParameter(kParamBncDepth, 1.0f);
    EXPECT_EQ(load(active.tremoloDepth), 0.8f);
    for (const CTankTremolo* t : {&active.tremoloLeft, &active.tremoloRight})
    {
        EXPECT_EQ(load(t->depth), 0.8f);
        EXPECT_EQ(load(t->offset), 0.199999988f);
    }
    effect->setParameter(kParamBncRate, 0.0f);
    EXPECT_EQ(load(active.tremoloRate), 0.0f); // tremolo off
    effect->setParameter(kParamBncRate, 1.0f);
    EXPECT_EQ(load(active.tremoloRate), 0.5f);
    effect->setParameter(kParamWarp, 0.0f);
    EXPECT_EQ(load(active.modSpeed), 0.05f);
    effect->setParameter(kParamWarp, 1.0f);
    EXPECT_EQ(load(active.modSpeed), 1.0f);
    effect->setParameter(kParamDecay, 0.3f);
    EXPECT_EQ(load(active.decay), 0.3f);

    EXPECT_EQ(load(other.decay), otherDecay);
    EXPECT_EQ(load(other.tremoloDepth), otherDepth);
}

TEST_F(Setter, EarlyTapFactorsAndTheirFlag)
{
    struct Case
    {
        int index;
        const std::atomic<float>* field; // per-tap array the parameter writes
        int tap;
        float value;
        float expected;
        bool movesTimes; // raises earlyTimesDirty
    };
    const Case cases[] = {
        {kParamEr2Delay, effect->earlyDelayScales, 1, 0.0f, 0.2f, true},
        {kParamEr2Delay, effect->earlyDelayScales, 1, 0.5f, 1.1f, true},
        {kParamEr2Delay, effect->earlyDelayScales, 1, 1.0f, 2.0f, true},
        {kParamEr6Delay, effect->earlyDelayScales, 5, 1.0f, 2.0f, true},
        {kParamEr4Gain, effect->earlyGainSettings, 3, 0.25f, 0.25f, false},
        {kParamEr6Gain, effect->earlyGainSettings, 5, 0.9f, 0.9f, false},
        {kParamEr2Spread, effect->earlySpreads, 1, 0.3f, 0.3f, true},
        {kParamEr5Spread, effect->earlySpreads, 4, 0.6f, 0.6f, true},
    };
    for (const Case& c : cases)
    {
        effect->earlyTimesDirty.store(false);
        const float untouched = load(c.field[c.tap == 1 ? 2 : 1]);
        effect->setParameter(c.index, c.value);
        EXPECT_FLOAT_EQ(load(c.field[c.tap]), c.expected) << c.index << " at " << c.value;
        EXPECT_EQ(load(c.field[c.tap == 1 ? 2 : 1]), untouched) << c.index;
        EXPECT_EQ(effect->earlyTimesDirty.load(), c.movesTimes) << c.index;
    }

    const std::pair<float, int> widths[] = {{0.0f, 5}, {0.5f, 8}, {1.0f, 12}};
    for (const auto& [value, ms] : widths)
    {
        effect->earlyTimesDirty.store(false);
        effect->setParameter(kParamWidth, value);
        EXPECT_EQ(effect->widthMs.load(), ms) << value;
        EXPECT_TRUE(effect->earlyTimesDirty.load());
    }
}

TEST_F(Setter, TypeAsksForARoomWithoutSwitchingTanks)
{
    struct Case
    {
        float value;
        int size;
        float gain;
        float divisor;
    };
    const Case cases[] = {
        {1.0f / 24.0f, 7, 0.85f, 0.35f}, {2.0f / 24.0f, 0, 0.28f, 0.99f},
        {5.0f / 24.0f, 8, 0.75f, 0.3f},  {1.0f, 6, 1.0f, 0.4f},
        {0.5f, 3, 0.71f, 0.75f},
    };
    CReverbTank* const active = effect->activeTank.load();
    for (const Case& c : cases)
    {
        effect->earlyTimesDirty.store(false);
        effect->setParameter(kParamType, c.value);
        EXPECT_EQ(effect->requestedSizeIndex.load(), c.size) << c.value;
        EXPECT_EQ(load(effect->typeGain), c.gain) << c.value;
        EXPECT_EQ(load(effect->typeTimeDivisor), c.divisor) << c.value;
        EXPECT_TRUE(effect->earlyTimesDirty.load());
        EXPECT_EQ(effect->activeTank.load(), active);
        EXPECT_EQ(effect->sizeIndex.load(), 4);
    }
    // Below 0 there is no room: unity gain, the divisor stays, the index is passed on for the
    // audio routine to ignore.
    effect->setParameter(kParamType, -1.0f / 24.0f);
    EXPECT_EQ(effect->requestedSizeIndex.load(), -5);
    EXPECT_EQ(load(effect->typeGain), 1.0f);
    EXPECT_EQ(load(effect->typeTimeDivisor), 0.75f);
}

TEST_F(Setter, PreDelayFlagFollowsTheSyncChoice)
{
    effect->setParameter(kParamLrPreDelay, 0.3f);
    EXPECT_TRUE(effect->preDelayDirty.exchange(false)); // free pre-delay

    effect->setParameter(kParamLrSync, syncIndexToValue(3));
    EXPECT_EQ(effect->syncIndex.load(), 3);
    EXPECT_TRUE(effect->preDelayDirty.exchange(false));

    // A synced pre-delay ignores the knob, but the knob's value is kept.
    effect->setParameter(kParamLrPreDelay, 0.6f);
    EXPECT_FALSE(effect->preDelayDirty.load());
    EXPECT_EQ(load(effect->values[kParamLrPreDelay]), 0.6f);
    EXPECT_TRUE(effect->parameterChanged[kParamLrPreDelay].load());

    // Another value for the same choice ("1/4") moves nothing.
    effect->setParameter(kParamLrSync, 1.0f);
    EXPECT_EQ(effect->syncIndex.load(), 3);
    EXPECT_FALSE(effect->preDelayDirty.load());
    EXPECT_EQ(load(effect->values[kParamLrSync]), 1.0f);
    EXPECT_TRUE(effect->parameterChanged[kParamLrSync].load());

    effect->setParameter(kParamLrSync, 0.9f); // grid position 22
    EXPECT_EQ(effect->syncIndex.load(), 2);
    EXPECT_TRUE(effect->preDelayDirty.load());
}

TEST_F(Setter, MixLockKeepsTheLiveMix)
{
    effect->setParameter(kParamDryWet, 0.6f);
    effect->mixLocked.store(true);
    lowerFlags(*effect);

    effect->setParameter(kParamDryWet, 0.3f);
    EXPECT_EQ(load(effect->programBank[0][kParamDryWet]), 0.3f);
    EXPECT_TRUE(effect->parameterChanged[kParamDryWet].load());
    EXPECT_EQ(load(effect->values[kParamDryWet]), 0.6f);
    EXPECT_EQ(effect->getParameter(kParamDryWet), 0.6f);
    char text[9];
    effect->getParameterDisplay(kParamDryWet, text);
    EXPECT_STREQ(text, "60");

    // Releasing the lock re-applies nothing; the next value moves the mix again.
    effect->mixLocked.store(false);
    EXPECT_EQ(effect->getParameter(kParamDryWet), 0.6f);
    effect->setParameter(kParamDryWet, 0.3f);
    EXPECT_EQ(effect->getParameter(kParamDryWet), 0.3f);
}

TEST_F(Setter, IndexesOutsideTheTableChangeNothing)
{
    effect->setParameter(kParamWidth, 0.5f);
    lowerFlags(*effect);
    const auto coefficients = parameterCoefficients(*effect);
    float bank[kNumPrograms][kNumParams];
    for (int p = 0; p < kNumPrograms; ++p)
        for (int i = 0; i < kNumParams; ++i)
            bank[p][i] = load(effect->programBank[p][i]);
    float live[kNumParams];
    for (int i = 0; i < kNumParams; ++i)
        live[i] = load(effect->values[i]);

    for (VstInt32 index : {35, -1, 1000, INT32_MIN})
    {
        effect->setParameter(index, 0.123f);
        EXPECT_EQ(effect->getParameter(index), 0.0f) << index;
    }
    for (int p = 0; p < kNumPrograms; ++p)
        for (int i = 0; i < kNumParams; ++i)
            ASSERT_EQ(load(effect->programBank[p][i]), bank[p][i]);
    for (int i = 0; i < kNumParams; ++i)
    {
        EXPECT_EQ(load(effect->values[i]), live[i]) << i;
        EXPECT_FALSE(effect->parameterChanged[i].load()) << i;
    }
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(effect->preDelayDirty.load());
    EXPECT_EQ(parameterCoefficients(*effect), coefficients);
}

TEST_F(Setter, TankWritesWaitWhileTheTankIsBeingSwitched)
{
    // The test holds tankBusy as the audio routine does during a room-size switch.
    ASSERT_FALSE(effect->tankBusy.exchange(true));

    // Parameters that do not touch the tank go through at once.
    for (int i : {kParamLrLowCut, kParamType, kParamErLevel, kParamDryWet})
    {
        auto done = std::async(std::launch::async, [i] { effect->setParameter(i, 0.4f); });
        const bool finished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!finished)
            effect->tankBusy.store(false);
        ASSERT_TRUE(finished) << "parameter " << i << " waited for the tank";
    }

    const float before = load(effect->activeTank.load()->decay);
    std::thread writer([] { effect->setParameter(kParamDecay, 0.3f); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(effect->parameterChanged[kParamDecay].load());
    EXPECT_EQ(load(effect->activeTank.load()->decay), before);

    effect->tankBusy.store(false, std::memory_order_release);
    writer.join();
    EXPECT_TRUE(effect->parameterChanged[kParamDecay].load());
    EXPECT_EQ(load(effect->activeTank.load()->decay), 0.3f);
    EXPECT_FALSE(effect->tankBusy.load());
}
