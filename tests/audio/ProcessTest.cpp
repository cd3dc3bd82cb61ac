#include "AudioTestSupport.h"

#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float kSentinel = 7.0f;

float smoothed(const Duskmere& effect, int parameter)
{
    return effect.smoothedParams[smoothedEntry(parameter)];
}

float peak(const Duskmere& effect, int k)
{
    return effect.meterPeaks[k].load();
}

// The limiter at gain 1: the sample as it leaves the look-ahead.
float unityLimited(float x)
{
    const float outputGain = kBuildIsX32 ? 0.992004f : 0.99200404f;
    float y = x * 1.0f * outputGain;
    y = y > 1.0f ? 1.0f : (y < -1.0f ? -1.0f : y);
    return y * 0.998f;
}
} // namespace

TEST(AudioPrologue, ZeroOrNegativeFramesRunOnlyThePrologue)
{
    for (VstInt32 frames : {0, -5})
    {
        auto effect = makeEffect();
        effect->setParameter(kParamLrSync, syncIndexToValue(3));
        effect->setParameter(kParamType, sizeIndexToValue(2));
        effect->meterPeaks[0].store(0.5f);
        effect->meterPeaks[3].store(0.25f);
        effect->meterResetRequest.store(true);
        effect->preDelayDirty.store(false);
        testHost().timeInfo.tempo = 140.0;

        CBlock in(4, 0.5f);
        CBlock out(4, kSentinel);
        effect->processReplacing(in.pointers(), out.pointers(), frames);

        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(out.left[i], kSentinel);
            EXPECT_EQ(out.right[i], kSentinel);
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(peak(*effect, k), 0.0f);
        EXPECT_FALSE(effect->meterResetRequest.load());
        EXPECT_EQ(effect->sizeIndex.load(), 2);
        EXPECT_EQ(effect->activeTank.load(), effect->tanks[2]);
        EXPECT_EQ(testHost().timeQueries.load(), 1);
        EXPECT_EQ(testHost().lastTimeFilter.load(), 0x2E01);
        EXPECT_EQ(effect->tempo.load(), 140.0);
        EXPECT_TRUE(effect->preDelayDirty.load());
    }
}

TEST(AudioBuffers, InPlaceAndCrossedBuffersGiveTheResultOfSeparateOnes)
{
    const CBlock input = noise(3000, 0.5f);
    auto reference = makeEffect();
    const CBlock expected = render(*reference, input, 300);

    // In place: the host's input buffers are the output buffers.
    auto inPlace = makeEffect();
    CBlock same = input;
    for (std::size_t start = 0; start < same.frames(); start += 300)
    {
        float* io[2] = {same.left.data() + start, same.right.data() + start};
        inPlace->processReplacing(io, io, 300);
    }
    EXPECT_TRUE(identical(same, expected));

    // Crossed: the left output is written over the right input and the other way round.
    auto crossed = makeEffect();
    CBlock buffers = input;
    for (std::size_t start = 0; start < buffers.frames(); start += 300)
    {
        float* ins[2] = {buffers.left.data() + start, buffers.right.data() + start};
        float* outs[2] = {buffers.right.data() + start, buffers.left.data() + start};
        crossed->processReplacing(ins, outs, 300);
    }
    CBlock swapped;
    swapped.left = buffers.right;
    swapped.right = buffers.left;
    EXPECT_TRUE(identical(swapped, expected));
}

TEST(AudioMix, DryOnlyIsTheGainedInputDelayedAndLimitedWhileTheReverbKeepsBuilding)
{
    auto effect = makeEffect();
    auto silentRoom = makeEffect();
    for (Duskmere* e : {effect.get(), silentRoom.get()})
    {
        e->setParameter(kParamDryWet, 0.0f);
        e->setParameter(kParamOutGain, 0.25f); // gOut 0.5
        render(*e, CBlock(6000));              // mix and gain settle on their targets
    }
    ASSERT_EQ(smoothed(*effect, kParamDryWet), 0.0f);
    ASSERT_EQ(smoothed(*effect, kParamOutGain), 0.5f);

    const CBlock input = noise(4000, 0.9f);
    const CBlock out = render(*effect, input, 256);
    render(*silentRoom, CBlock(4000), 256);
    for (std::size_t n = 12; n < input.frames(); ++n)
    {
        ASSERT_EQ(out.left[n], unityLimited(1.0f * 0.5f * input.left[n - 12])) << n;
        ASSERT_EQ(out.right[n], unityLimited(1.0f * 0.5f * input.right[n - 12])) << n;
    }

    // Turning the mix up brings in the tail that the noise built meanwhile.
    double tail = 0.0;
    double silence = 0.0;
    for (Duskmere* e : {effect.get(), silentRoom.get()})
        e->setParameter(kParamDryWet, 1.0f);
    const CBlock wet = render(*effect, CBlock(6000));
    const CBlock dry = render(*silentRoom, CBlock(6000));
    for (std::size_t n = 0; n < wet.frames(); ++n)
    {
        tail = std::max(tail, static_cast<double>(std::fabs(wet.left[n])));
        silence = std::max(silence, static_cast<double>(std::fabs(dry.left[n])));
    }
    EXPECT_GT(tail, 1e-2);
    EXPECT_LT(silence, 1e-9);
}

TEST(AudioMono, MonoOneMakesBothInputsAliveButTheOutputsStillDiffer)
{
    // With Mono at 1 and the mix fully wet, an impulse on the left and one on the right reach
    // the early network and the late path as the same signal.
    auto leftFed = makeEffect();
    auto rightFed = makeEffect();
    for (Duskmere* e : {leftFed.get(), rightFed.get()})
    {
        e->setParameter(kParamMono, 1.0f);
        recomputeDelays(*e);
        render(*e, CBlock(10000));
    }
    ASSERT_EQ(smoothed(*leftFed, kParamMono), 1.0f);

    CBlock left(20000);
    CBlock right(20000);
    left.left[0] = 1.0f;
    right.right[0] = 1.0f;
    const CBlock a = render(*leftFed, left);
    const CBlock b = render(*rightFed, right);
    EXPECT_TRUE(identical(a, b));

    // The network itself is not symmetric: level factors, the right-only complex delay.
    std::size_t differing = 0;
    for (std::size_t n = 0; n < a.frames(); ++n)
        differing += a.left[n] != a.right[n] ? 1 : 0;
    EXPECT_GT(differing, a.frames() / 2);
}

TEST(AudioMono, MonoZeroStillFeedsAQuarterOfTheOtherSide)
{
    // The right output of a left-only impulse and the left output of a right-only one come
    // from the same share of the input: the two paths only differ by the network's asymmetry.
    auto effect = makeEffect();
    effect->setParameter(kParamDryWet, 0.0f);
    effect->setParameter(kParamMono, 0.0f);
    render(*effect, CBlock(6000));
    CBlock in(64);
    in.left[0] = 0.5f;
    const CBlock out = render(*effect, in);
    // Dry only: the left dry path is the input, the right one carries nothing.
    EXPECT_EQ(out.left[12], unityLimited(0.5f));
    EXPECT_EQ(out.right[12], 0.0f);
    // The early network's inputs are the blend; the low cut sees 0.75 and 0.25 of the
    // impulse, so its two states differ by that ratio.
    EXPECT_NEAR(effect->earlyLowCut[0].stage1 / effect->earlyLowCut[1].stage1, 3.0, 1e-3);
}

TEST(AudioRoomSize, TypeChangeEndsTheTailAndCarriesTheTankSettingsOver)
{
    auto effect = makeEffect();
    effect->setParameter(kParamDecay, 0.9f);
    effect->setParameter(kParamLrHighCut, 0.7f);
    effect->setParameter(kParamBncDepth, 0.5f);
    effect->setParameter(kParamBncRate, 0.3f);
    effect->setParameter(kParamWarp, 0.6f);
    // Noise, then silence long enough to empty the pre-delay but not the tank.
    render(*effect, noise(8000, 0.5f));
    render(*effect, CBlock(2000));
    effect->spectrumLateCount.store(0);
    render(*effect, CBlock(1024));
    EXPECT_GT(std::fabs(effect->spectrumLate[1023]), 1e-4f);
    CReverbTank* outgoing = effect->activeTank.load();

    effect->setParameter(kParamType, sizeIndexToValue(1));
    // While the setter holds the tank, the switch waits for a later block.
    effect->tankBusy.store(true);
    render(*effect, CBlock(64));
    EXPECT_EQ(effect->sizeIndex.load(), 4);
    EXPECT_EQ(effect->activeTank.load(), outgoing);
    effect->tankBusy.store(false);

    effect->spectrumLateCount.store(0);
    render(*effect, CBlock(1024));
    CReverbTank* incoming = effect->activeTank.load();
    ASSERT_EQ(incoming, effect->tanks[1]);
    EXPECT_EQ(effect->sizeIndex.load(), 1);
    EXPECT_EQ(incoming->decay.load(), outgoing->decay.load());
    EXPECT_EQ(incoming->damping.load(), outgoing->damping.load());
    EXPECT_EQ(incoming->modSpeed.load(), outgoing->modSpeed.load());
    EXPECT_EQ(incoming->tremoloRate.load(), outgoing->tremoloRate.load());
    EXPECT_EQ(incoming->tremoloDepth.load(), outgoing->tremoloDepth.load());
    EXPECT_EQ(incoming->combsLeft[0].feedback.load(), 0.5f * incoming->decayScaled.load());

    // The new tank starts from silence: with silent input, only what is left of the early
    // reflections' leak reaches it, while the old tail was still loud.
    ASSERT_EQ(effect->spectrumLateCount.load(), 1024);
    for (float s : effect->spectrumLate)
        ASSERT_LT(std::fabs(s), 1e-6f);
}

TEST(AudioRoomSize, ARequestOutsideTheNineSizesClearsTheRunningTankOnce)
{
    auto effect = makeEffect();
    render(*effect, noise(4000, 0.5f));
    render(*effect, CBlock(2000));
    CReverbTank* running = effect->activeTank.load();
    effect->requestedSizeIndex.store(12);
    effect->spectrumLateCount.store(0);
    render(*effect, CBlock(1024));
    EXPECT_EQ(effect->activeTank.load(), running);
    EXPECT_EQ(effect->sizeIndex.load(), 12);
    for (float s : effect->spectrumLate)
        ASSERT_LT(std::fabs(s), 1e-6f);

    // No further switch: a new tail builds in the same tank.
    render(*effect, noise(4000, 0.5f));
    render(*effect, CBlock(2000));
    effect->spectrumLateCount.store(0);
    render(*effect, CBlock(1024));
    EXPECT_GT(std::fabs(effect->spectrumLate[0]), 1e-6f);
}

TEST(AudioRoomSize, TapTenRunsOnlyInTheTwoLargestRooms)
{
    for (int size = 0; size < kNumSizes; ++size)
    {
        auto effect = makeEffect();
        effect->setParameter(kParamType, sizeIndexToValue(size));
        recomputeDelays(*effect);
        render(*effect, noise(3000, 0.5f));
        const bool ran = effect->earlyLinesLeft[10].index != 0 ||
                         effect->earlyLinesRight[10].index != 0 ||
                         effect->earlyFiltersLeft[10].stage2 != 0.0f;
        EXPECT_EQ(ran, size == 7 || size == 8) << "size " << size;
    }
}

namespace
{
struct CTempoCase
{
    const char* what;
    int sync;
    bool answer;
    VstInt32 flags;
    double hostTempo;
    double startTempo;
    int queries;
    bool raised;
    double endTempo;
};
} // namespace

TEST(AudioTempo, TheHostIsAskedOnlyWhileSyncedAndOnlyANewValidTempoCounts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CTempoCase cases[] = {
        {"sync off", 0, true, kVstTempoValid, 90.0, 120.0, 0, false, 120.0},
        {"new tempo", 3, true, kVstTempoValid, 90.0, 120.0, 1, true, 90.0},
        {"same tempo", 3, true, kVstTempoValid, 120.0, 120.0, 1, false, 120.0},
        {"no answer", 3, false, kVstTempoValid, 90.0, 120.0, 1, false, 120.0},
        {"tempo not valid", 3, true, kVstPpqPosValid, 90.0, 120.0, 1, false, 120.0},
        {"NaN before", 3, true, kVstTempoValid, 120.0, nan, 1, true, 120.0},
    };
    for (const CTempoCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto effect = makeEffect();
        effect->setParameter(kParamLrSync, syncIndexToValue(c.sync));
        effect->tempo.store(c.startTempo);
        effect->preDelayDirty.store(false);
        testHost().answerTime = c.answer;
        testHost().timeInfo.flags = c.flags;
        testHost().timeInfo.tempo = c.hostTempo;
        render(*effect, CBlock(100), 100);
        EXPECT_EQ(testHost().timeQueries.load(), c.queries);
        EXPECT_EQ(effect->preDelayDirty.load(), c.raised);
        EXPECT_EQ(effect->tempo.load(), c.endTempo);
    }
}

TEST(AudioTempo, ARoomSwitchRaisesThePreDelayFlagOnlyWhileSynced)
{
    for (int sync : {0, 5})
    {
        auto effect = makeEffect();
        effect->setParameter(kParamLrSync, syncIndexToValue(sync));
        effect->setParameter(kParamType, sizeIndexToValue(6));
        effect->preDelayDirty.store(false);
        render(*effect, CBlock(16));
        EXPECT_EQ(effect->sizeIndex.load(), 6);
        EXPECT_EQ(effect->preDelayDirty.load(), sync > 0) << "sync " << sync;
    }
}

TEST(AudioCapture, CapturesStopAt1024UntilTheEditorTakesThem)
{
    auto effect = makeEffect();
    render(*effect, noise(1500, 0.5f), 1500);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), 1024);
    EXPECT_EQ(effect->spectrumLateCount.load(), 1024);

    const std::vector<float> early(effect->spectrumEarly, effect->spectrumEarly + 1024);
    const std::vector<float> late(effect->spectrumLate, effect->spectrumLate + 1024);
    render(*effect, noise(3000, 0.5f, 7), 1000);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), 1024);
    EXPECT_EQ(std::vector<float>(effect->spectrumEarly, effect->spectrumEarly + 1024), early);
    EXPECT_EQ(std::vector<float>(effect->spectrumLate, effect->spectrumLate + 1024), late);

    // Taken by the editor: it fills again from its first sample.
    effect->spectrumEarlyCount.store(0);
    render(*effect, noise(10, 0.5f, 9), 10);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), 10);
    EXPECT_EQ(effect->spectrumLateCount.load(), 1024);
    EXPECT_NE(effect->spectrumEarly[0], early[0]);
    EXPECT_EQ(effect->spectrumEarly[10], early[10]);
}

TEST(AudioMeters, InputPeaksFollowTheInputGainAndOutputPeaksTheLimiter)
{
    auto effect = makeEffect();
    effect->setParameter(kParamInGain, 0.25f); // gIn 0.5
    render(*effect, CBlock(3000));
    effect->meterResetRequest.store(true);

    CBlock loud(200);
    for (std::size_t n = 0; n < loud.frames(); ++n)
    {
        loud.left[n] = n == 50 ? -1.6f : 0.8f;
        loud.right[n] = n == 70 ? 3.0f : 0.4f;
    }
    const CBlock out = render(*effect, loud, 200);
    EXPECT_EQ(peak(*effect, 0), 0.8f);
    EXPECT_EQ(peak(*effect, 1), 1.5f);
    float outLeft = 0.0f;
    float outRight = 0.0f;
    for (std::size_t n = 0; n < out.frames(); ++n)
    {
        outLeft = std::max(outLeft, std::fabs(out.left[n]));
        outRight = std::max(outRight, std::fabs(out.right[n]));
    }
    EXPECT_EQ(peak(*effect, 2), outLeft);
    EXPECT_EQ(peak(*effect, 3), outRight);
    EXPECT_LE(outRight, 0.998f);

    // Peaks only rise until the next restart, which takes effect at the next block.
    render(*effect, CBlock(100));
    EXPECT_EQ(peak(*effect, 1), 1.5f);
    effect->meterResetRequest.store(true);
    render(*effect, CBlock(1));
    EXPECT_EQ(peak(*effect, 0), 0.0f);
    EXPECT_FALSE(effect->meterResetRequest.load());
}

TEST(AudioSmoothing, SmoothedValuesMoveOneStepPerSampleAndLandOnTheirTargets)
{
    struct CCase
    {
        int parameter;
        float value;
        float target; // of the smoothed value
        float step;
    } const cases[] = {
        {kParamOutGain, 0.4f, 0.4f * 2.0f, 0.0002f}, // from 1 down
        {kParamErLeak, 0.9f, 0.9f * 0.8f, 0.0001f},  // from 0.2 up
        {kParamMono, 0.00025f, 0.00025f, 0.0001f},   // two steps and a partial one
        {kParamDryWet, 0.99999f, 0.99999f, 0.0002f}, // less than one step
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        auto effect = makeEffect();
        effect->setParameter(c.parameter, c.value);
        float previous = smoothed(*effect, c.parameter);
        const bool falling = c.target < previous;
        CBlock one(1);
        int samples = 0;
        while (smoothed(*effect, c.parameter) != c.target && samples < 20000)
        {
            render(*effect, one, 1);
            const float now = smoothed(*effect, c.parameter);
            if (now != c.target)
            {
                ASSERT_EQ(now, falling ? previous - c.step : previous + c.step);
            }
            ASSERT_TRUE(falling ? now >= c.target : now <= c.target);
            previous = now;
            ++samples;
        }
        ASSERT_EQ(smoothed(*effect, c.parameter), c.target);
        render(*effect, CBlock(100), 1);
        EXPECT_EQ(smoothed(*effect, c.parameter), c.target);
    }
}

TEST(AudioInput, NonFiniteInputActsAsSilenceAndTheTailRecovers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CBlock poisoned = noise(6000, 0.5f);
    CBlock zeroed = poisoned;
    for (std::size_t n : {100u, 101u, 2000u, 2500u, 4095u})
    {
        poisoned.left[n] = n % 2 ? nan : inf;
        poisoned.right[n] = n % 2 ? -inf : nan;
        zeroed.left[n] = zeroed.right[n] = 0.0f;
    }
    poisoned.left.resize(20000, 0.0f);
    poisoned.right.resize(20000, 0.0f);
    zeroed.left.resize(20000, 0.0f);
    zeroed.right.resize(20000, 0.0f);

    auto effect = makeEffect();
    auto reference = makeEffect();
    const CBlock out = render(*effect, poisoned);
    EXPECT_TRUE(identical(out, render(*reference, zeroed)));
    float tail = 0.0f;
    for (std::size_t n = 0; n < out.frames(); ++n)
    {
        ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n])) << n;
        if (n > 10000)
            tail = std::max(tail, std::fabs(out.left[n]));
    }
    EXPECT_GT(tail, 1e-3f);
}
