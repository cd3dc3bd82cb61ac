#include "EffectTestSupport.h"

#include "effect/RoomSizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// One effect for the checks of the state right after construction; no test here changes it.
class FreshEffect : public testing::Test
{
protected:
    static void SetUpTestSuite() { effect = makeEffect().release(); }
    static void TearDownTestSuite()
    {
        delete effect;
        effect = nullptr;
    }
    static Duskmere* effect;
};
Duskmere* FreshEffect::effect = nullptr;

} // namespace

TEST_F(FreshEffect, DeclaresItsIdentity)
{
    const AEffect& e = *effect->getAeffect();
    EXPECT_EQ(e.numPrograms, 16);
    EXPECT_EQ(e.numParams, 35);
    EXPECT_EQ(e.numInputs, 2);
    EXPECT_EQ(e.numOutputs, 2);
    EXPECT_EQ(e.uniqueID, 0x516d7a74); // 'Q' in the most significant byte
    EXPECT_EQ(e.initialDelay, 12);
    EXPECT_EQ(e.version, 1);
    // Replacing processing; the editor flag comes with the editor object, nothing else.
    EXPECT_EQ(e.flags & ~effFlagsHasEditor, effFlagsCanReplacing);
}

TEST_F(FreshEffect, HoldsProgramZeroAndRaisedFlags)
{
    for (int i = 0; i < kNumParams; ++i)
    {
        EXPECT_EQ(load(effect->values[i]), factoryPresetValues[0][i]) << i;
        EXPECT_TRUE(effect->parameterChanged[i].load()) << i;
    }
    EXPECT_EQ(effect->getProgram(), 0);
    EXPECT_TRUE(effect->programChanged.load());
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    EXPECT_TRUE(effect->preDelayDirty.load());
    EXPECT_FALSE(effect->programLoading.load());
    EXPECT_FALSE(effect->mixLocked.load());
    EXPECT_FALSE(effect->meterResetRequest.load());
    EXPECT_FALSE(effect->tankBusy.load());

    EXPECT_EQ(effect->sizeIndex.load(), 4);
    EXPECT_EQ(effect->requestedSizeIndex.load(), 4);
    EXPECT_EQ(effect->activeTank.load(), effect->tanks[4]);
    EXPECT_EQ(load(effect->typeGain), 1.0f);
    EXPECT_EQ(load(effect->typeTimeDivisor), 0.7f);
    EXPECT_EQ(effect->widthMs.load(), 12);
    EXPECT_EQ(effect->syncIndex.load(), 0);
    EXPECT_EQ(effect->tempo.load(), 120.0);

    for (int p = 0; p < kNumPrograms; ++p)
    {
        EXPECT_EQ(std::string(effect->programNames[p]), "User Preset " + std::to_string(p + 1));
        for (int i = 0; i < kNumParams; ++i)
            EXPECT_EQ(load(effect->programBank[p][i]), factoryPresetValues[p][i]);
    }
}

TEST_F(FreshEffect, BuildsOneTankPerRoomSize)
{
    for (int k = 0; k < kNumSizes; ++k)
    {
        ASSERT_NE(effect->tanks[k], nullptr);
        EXPECT_EQ(effect->tanks[k]->sizeFactor, kTankSizeFactors[k]);
        EXPECT_EQ(effect->tanks[k]->sampleRate, 44100.0f);
    }
    // Program 0's late settings reached the active tank alone.
    const CReverbTank& active = *effect->tanks[4];
    EXPECT_EQ(load(active.decay), 1.0f);
    EXPECT_EQ(load(active.damping), ((0.05225f * 0.4f) * 0.5f) * 0.4f);
    EXPECT_EQ(load(active.tremoloDepth), 0.2f * 0.8f);
    EXPECT_EQ(load(active.tremoloRate), 0.2f * 0.5f);
    EXPECT_EQ(load(active.modSpeed), 0.22875f * 0.95f + 0.05f);
    const CReverbTank& idle = *effect->tanks[0];
    EXPECT_EQ(load(idle.decay), 0.5f);
    EXPECT_EQ(load(idle.damping), 0.2f);
}

TEST_F(FreshEffect, DelayLinesKeepTheirStartLengths)
{
    // The early-reflection times wait for the editor's timer; the pre-delay and the complex
    // tap start at 20 ms held in single precision, 881 samples rather than 882.
    for (int k = 0; k < kNumEarlyTaps; ++k)
    {
        EXPECT_EQ(effect->earlyLinesLeft[k].length, 1u) << k;
        EXPECT_EQ(effect->earlyLinesRight[k].length, 1u) << k;
    }
    EXPECT_EQ(effect->preDelayLines[0].length, 881u);
    EXPECT_EQ(effect->preDelayLines[1].length, 881u);
    EXPECT_EQ(effect->preDelayLines[1].time, 0.019999999552965164);
    EXPECT_EQ(effect->complexDelay.length, 881u);
}

TEST_F(FreshEffect, FixesTheTapsNoParameterShapes)
{
    const float gains[kNumEarlyTaps] = {0.0f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f,
                                        0.5f, 1.2f, 1.2f, 1.2f, 0.95f};
    for (int k = 1; k < kNumEarlyTaps; ++k)
    {
        EXPECT_EQ(effect->earlyGains[k], gains[k]) << k;
        EXPECT_EQ(load(effect->earlyGainSettings[k]), gains[k]) << k;
    }
    // The gain settings show 0.7 until ER2-Gain .. ER6-Gain are next set, though the live
    // values hold program 0's.
    EXPECT_EQ(load(effect->values[kParamEr2Gain]), 0.636364f);

    EXPECT_EQ(load(effect->earlyDelayScales[6]), 2.7000005f);
    const float scales[] = {2.5f, 2.7f, 2.3f, 15.0f};
    const float spreads[] = {0.95f, 0.95f, 0.95f, 0.2f};
    EXPECT_EQ(load(effect->earlySpreads[6]), 0.7f);
    for (int k = 7; k <= 10; ++k)
    {
        EXPECT_EQ(load(effect->earlyDelayScales[k]), scales[k - 7]);
        EXPECT_EQ(load(effect->earlySpreads[k]), spreads[k - 7]);
    }
    // Shaped taps from program 0: 0.2 + 1.8 x delay, spreads 1.
    EXPECT_EQ(load(effect->earlyDelayScales[1]), 0.5f * 1.8f + 0.2f);
    EXPECT_EQ(load(effect->earlySpreads[5]), 1.0f);

    for (const CCutFilter* side : {effect->earlyFiltersLeft, effect->earlyFiltersRight})
    {
        EXPECT_EQ(load(side[6].coefficient), 0.727509916f);
        for (int k = 7; k <= 10; ++k)
            EXPECT_EQ(load(side[k].coefficient), 0.121813372f);
    }
}

TEST_F(FreshEffect, StartsTheAudioPathAtRest)
{
    for (const auto& peak : effect->meterPeaks)
        EXPECT_EQ(load(peak), 0.0f);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), 0);
    EXPECT_EQ(effect->spectrumLateCount.load(), 0);
    for (int n = 0; n < kSpectrumSize; ++n)
        ASSERT_TRUE(effect->spectrumEarly[n] == 0.0f && effect->spectrumLate[n] == 0.0f);

    const float* s = effect->smoothedParams;
    EXPECT_EQ(s[smoothedEntry(kParamComplex)], 0.5f);
    EXPECT_EQ(s[smoothedEntry(kParamErLevel)], 1.0f);
    EXPECT_EQ(s[smoothedEntry(kParamLrLevel)], 1.0f);
    EXPECT_EQ(s[smoothedEntry(kParamInGain)], 1.0f);
    EXPECT_EQ(s[smoothedEntry(kParamOutGain)], 1.0f);
    EXPECT_EQ(s[smoothedEntry(kParamErLeak)], 0.2f);
    EXPECT_EQ(s[smoothedEntry(kParamDryWet)], 1.0f);
    EXPECT_EQ(s[smoothedEntry(kParamMono)], 0.0f);

    // 250 ms release at 44100 Hz.
    EXPECT_EQ(effect->limiter.releaseMs, 250.0f);
    EXPECT_NEAR(effect->limiter.releaseCoef.load(), std::pow(2.0, -1.0 / 11025.0), 1e-15);
}

TEST(Construction, TapSixStaysWhereProgramZeroPutIt)
{
    auto effect = makeEffect();
    for (int i = kParamEr2Delay; i <= kParamEr6Delay; ++i)
        effect->setParameter(i, 0.9f);
    effect->setProgram(3);
    effect->setProgram(0);
    EXPECT_EQ(load(effect->earlyDelayScales[6]), 2.7000005f);
}
