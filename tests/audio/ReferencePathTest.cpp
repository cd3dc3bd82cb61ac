#include "AudioTestSupport.h"

#include "effect/RoomSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Guards the audio routine's order of operations. A twin effect, built and set up alike, is
// stepped here one operation at a time, every sum and product in the order and precision the
// routine is meant to use, and must match the routine bit for bit. Any reordering of a sum, a
// product formed in another order, a tap fed from the wrong side or run at the wrong room size
// shows as a differing bit; work that makes the routine faster must leave this test as it is.

namespace
{

// Steps per sample of the smoothed controls.
constexpr float kSlow = 0.0001f;
constexpr float kFast = 0.0002f;

float slewToward(float c, float t, float step)
{
    if (t > c)
        c = std::min(c + step, t);
    if (c > t)
        c = std::max(c - step, t);
    return c;
}

float live(Duskmere& e, int index)
{
    return e.values[index].load(std::memory_order_relaxed);
}

float runTap(CDelayLine& line, CCutFilter& filter, float x)
{
    return filter.process(line.process(x));
}

// One block of the twin, step by step.
void referenceBlock(Duskmere& e, const float* inLeft, const float* inRight, float* outLeft,
                    float* outRight, int frames)
{
    if (e.meterResetRequest.exchange(false))
        for (auto& peak : e.meterPeaks)
            peak.store(0.0f);

    const int32_t k = e.requestedSizeIndex.load();
    if (k != e.sizeIndex.load())
    {
        CReverbTank* old = e.activeTank.load();
        const float damping = old->damping.load();
        const float depth = old->tremoloDepth.load();
        const float rate = old->tremoloRate.load();
        const float decay = old->decay.load();
        const float speed = old->modSpeed.load();
        if (k >= 0 && k < kNumSizes)
            e.activeTank.store(e.tanks[k]);
        CReverbTank* t = e.activeTank.load();
        t->clear();
        t->setTremoloDepth(depth);
        t->setTremoloRate(rate);
        t->damping.store(damping);
        t->update();
        t->setDecay(decay);
        t->setModSpeed(speed);
        e.sizeIndex.store(k);
    }

    float* s = e.smoothedParams;
    float* g = e.earlyGains;
    CReverbTank& tank = *e.activeTank.load();
    for (int n = 0; n < frames; ++n)
    {
        // Taps 1..5 follow ER2-Gain .. ER6-Gain; the smoothed controls step slowly or fast.
        for (int j = 1; j <= 5; ++j)
            g[j] = slewToward(g[j], live(e, kParamEr2Gain + j - 1) * 1.1f, kSlow);
        float& cx = s[smoothedEntry(kParamComplex)];
        float& erLevel = s[smoothedEntry(kParamErLevel)];
        float& lrLevel = s[smoothedEntry(kParamLrLevel)];
        float& gIn = s[smoothedEntry(kParamInGain)];
        float& gOut = s[smoothedEntry(kParamOutGain)];
        float& leak = s[smoothedEntry(kParamErLeak)];
        float& mix = s[smoothedEntry(kParamDryWet)];
        float& mono = s[smoothedEntry(kParamMono)];
        cx = slewToward(cx, live(e, kParamComplex), kSlow);
        erLevel = slewToward(erLevel, live(e, kParamErLevel), kFast);
        lrLevel = slewToward(lrLevel, live(e, kParamLrLevel), kFast);
        gIn = slewToward(gIn, live(e, kParamInGain) * 2.0f, kFast);
        gOut = slewToward(gOut, live(e, kParamOutGain) * 2.0f, kFast);
        leak = slewToward(leak, live(e, kParamErLeak) * 0.8f, kSlow);
        mix = slewToward(mix, live(e, kParamDryWet), kFast);
        mono = slewToward(mono, live(e, kParamMono), kSlow);
        const float typeGain = e.typeGain.load();

        const float inL = inLeft[n];
        const float inR = inRight[n];
        const float M = (1.0f - mono) * 0.25f + 0.5f;
        float xL = (inL * M + inR * (1.0f - M)) * gIn;
        float xR = (inR * M + inL * (1.0f - M)) * gIn;
        xL = xL - e.earlyLowCut[0].process(xL);
        xR = xR - e.earlyLowCut[1].process(xR);

        CDelayLine* lineL = e.earlyLinesLeft;
        CDelayLine* lineR = e.earlyLinesRight;
        CCutFilter* filtL = e.earlyFiltersLeft;
        CCutFilter* filtR = e.earlyFiltersRight;
        float eL[7], eR[7];
        eL[0] = runTap(lineL[0], filtL[0], xL) * 0.4f;
        eR[0] = runTap(lineR[0], filtR[0], xR) * 0.4f;
        eL[6] = runTap(lineL[6], filtL[6], eL[0]) * g[6];
        eR[6] = runTap(lineR[6], filtR[6], eR[0]) * g[6];
        for (int j = 1; j <= 5; ++j)
        {
            eL[j] = runTap(lineL[j], filtL[j], eR[j - 1]) * g[j] * typeGain;
            eR[j] = runTap(lineR[j], filtR[j], eL[j - 1]) * g[j] * typeGain;
        }
        float cL[11], cR[11];
        for (int j = 1; j <= 3; ++j)
        {
            cL[6 + j] = runTap(lineL[6 + j], filtL[6 + j], eR[j]) * g[6 + j] * cx;
            cR[6 + j] = runTap(lineR[6 + j], filtR[6 + j], eL[j]) * g[6 + j] * cx;
        }
        float CL = cL[7] + cL[8] + cL[9];
        float CR = cR[7] + cR[8] + cR[9];
        const int32_t size = e.sizeIndex.load();
        if (size == kSizeXXXL || size == kSizeXtrem) // tap 10 plays in the two largest rooms
        {
            cL[10] = runTap(lineL[10], filtL[10], eR[0]) * g[10] * cx;
            cR[10] = runTap(lineR[10], filtR[10], eL[0]) * g[10] * 0.7f * cx;
            CL = cL[7] + cL[8] + cL[9] + cL[10];
            CR = cR[7] + cR[8] + cR[9] + cR[10];
        }
        const float SL = eL[6] + eL[0] + eL[1] + eL[2] + eL[3] + eL[4] + eL[5] + CL;
        const float SR =
            eR[6] + eR[0] + eR[1] + eR[2] + eR[3] + eR[4] + eR[5] + e.complexDelay.process(CR);
        const float erL = SL * (erLevel * 0.92f);
        const float erR = SR * (erLevel * 1.08f);

        const float pL = e.preDelayLines[0].process(inL * lrLevel * gIn) + leak * erL;
        const float pR = e.preDelayLines[1].process(inR * lrLevel * gIn) + leak * erR;
        const float uL = pL * M + pR * (1.0f - M);
        const float uR = pR * M + pL * (1.0f - M);
        const float hL = e.lateHighCut[0].process(uL);
        const float hR = e.lateHighCut[1].process(uR);
        const float vL = hL - e.lateLowCut[0].process(hL);
        const float vR = hR - e.lateLowCut[1].process(hR);
        const float tankL = tank.processLeft(vL);
        const float tankR = tank.processRight(vR);

        const float wL = erL * (1.0f - leak);
        const float wR = erR * (1.0f - leak);
        outLeft[n] = gIn * gOut * inL * (1.0f - mix) + (tankL + wL) * gOut * mix;
        outRight[n] = gIn * gOut * inR * (1.0f - mix) + (tankR + wR) * gOut * mix;
        e.limiter.process(outLeft[n], outRight[n]);

        const float peaks[4] = {std::fabs(gIn * inL), std::fabs(gIn * inR), std::fabs(outLeft[n]),
                                std::fabs(outRight[n])};
        for (int i = 0; i < 4; ++i)
            e.meterPeaks[i].store(std::max(e.meterPeaks[i].load(), peaks[i]));
        const int32_t early = e.spectrumEarlyCount.load();
        if (early < kSpectrumSize)
        {
            e.spectrumEarly[early] = (wR + wL) * 0.5f;
            e.spectrumEarlyCount.store(early + 1);
        }
        const int32_t late = e.spectrumLateCount.load();
        if (late < kSpectrumSize)
        {
            e.spectrumLate[late] = (tankR + tankL) * 0.5f;
            e.spectrumLateCount.store(late + 1);
        }
    }
}

// The same settings for both effects.
void setBoth(Duskmere& a, Duskmere& b, int index, float value)
{
    a.setParameter(index, value);
    b.setParameter(index, value);
}

void expectSameState(const Duskmere& a, const Duskmere& b)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bitsOf(a.meterPeaks[i].load()), bitsOf(b.meterPeaks[i].load())) << "peak " << i;
    EXPECT_EQ(a.spectrumEarlyCount.load(), b.spectrumEarlyCount.load());
    EXPECT_EQ(a.spectrumLateCount.load(), b.spectrumLateCount.load());
    for (int n = 0; n < kSpectrumSize; ++n)
    {
        ASSERT_EQ(bitsOf(a.spectrumEarly[n]), bitsOf(b.spectrumEarly[n])) << "early " << n;
        ASSERT_EQ(bitsOf(a.spectrumLate[n]), bitsOf(b.spectrumLate[n])) << "late " << n;
    }
    EXPECT_EQ(a.sizeIndex.load(), b.sizeIndex.load());
}

} // namespace

TEST(AudioReference, EveryStepOfThePathMatchesTheWrittenStepsBitForBit)
{
    auto effect = makeEffect();
    auto twin = makeEffect();
    // A setting where every share of the path counts: a partial mono blend, leak, a mix of dry
    // and wet, gains off unity, the complex taps, and the XXXL room so that tap 10 runs.
    const std::pair<int, float> settings[] = {
        {kParamMono, 0.3f},      {kParamErLeak, 0.6f},
        {kParamDryWet, 0.7f},    {kParamInGain, 0.6f},
        {kParamOutGain, 0.45f},  {kParamComplex, 0.8f},
        {kParamErLevel, 0.8f},   {kParamLrLevel, 0.9f},
        {kParamEr3Gain, 0.3f},   {kParamEr5Gain, 0.9f},
        {kParamEr4Spread, 0.4f}, {kParamEr2Delay, 0.2f},
        {kParamWidth, 0.6f},     {kParamType, sizeIndexToValue(7)},
    };
    for (const auto& [index, value] : settings)
        setBoth(*effect, *twin, index, value);
    recomputeDelays(*effect);
    recomputeDelays(*twin);

    struct CStage
    {
        std::size_t frames;
        std::size_t blockSize;
        float level;
    };
    // Loud enough in the second stage for the limiter to act.
    const CStage stages[] = {
        {3000, 37, 0.5f}, {4000, 512, 1.6f}, {2500, 1, 0.3f}, {6000, 700, 0.8f}};
    uint32_t seed = 3;
    int stageIndex = 0;
    for (const CStage& stage : stages)
    {
        SCOPED_TRACE(stageIndex);
        const CBlock input = noise(stage.frames, stage.level, seed++);
        CBlock in = input;
        CBlock twinIn = input;
        CBlock out(stage.frames);
        CBlock twinOut(stage.frames);
        for (std::size_t start = 0; start < stage.frames; start += stage.blockSize)
        {
            const int n = static_cast<int>(std::min(stage.blockSize, stage.frames - start));
            float* ins[2] = {in.left.data() + start, in.right.data() + start};
            float* outs[2] = {out.left.data() + start, out.right.data() + start};
            effect->processReplacing(ins, outs, n);
            referenceBlock(*twin, twinIn.left.data() + start, twinIn.right.data() + start,
                           twinOut.left.data() + start, twinOut.right.data() + start, n);
        }
        ASSERT_TRUE(identical(out, twinOut));
        expectSameState(*effect, *twin);

        // Between the stages: targets move, the room changes, the editor takes its captures
        // and restarts the meters.
        switch (stageIndex++)
        {
        case 0:
            setBoth(*effect, *twin, kParamMono, 0.9f);
            setBoth(*effect, *twin, kParamDryWet, 0.35f);
            setBoth(*effect, *twin, kParamEr2Gain, 1.0f);
            setBoth(*effect, *twin, kParamErLeak, 0.1f);
            break;
        case 1:
            setBoth(*effect, *twin, kParamType, sizeIndexToValue(5)); // tap 10 off
            setBoth(*effect, *twin, kParamOutGain, 0.7f);
            setBoth(*effect, *twin, kParamComplex, 0.2f);
            break;
        case 2:
            setBoth(*effect, *twin, kParamType, sizeIndexToValue(8)); // back on
            setBoth(*effect, *twin, kParamInGain, 0.3f);
            break;
        default:
            break;
        }
        for (Duskmere* e : {effect.get(), twin.get()})
        {
            e->spectrumEarlyCount.store(0);
            e->spectrumLateCount.store(0);
            e->meterResetRequest.store(true);
        }
    }
}
