#include "effect/Duskmere.h"

#include "dsp/BusyFlag.h"
#include "effect/FixedTaps.h"
#include "effect/RoomSizes.h"

#include <cmath>

namespace
{

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr auto kRelease = std::memory_order_release;

// LR-LFCut spans 0.001 .. 0.4 of the cutoff scale. The factor is the single-precision
// difference, one unit in the last place above the float nearest 0.399; the coefficients
// were tuned with it.
constexpr float kLateLowCutScale = 0.4f - 0.001f;
static_assert(kLateLowCutScale == 0.39900002f, "formed in single precision");

// The late high cut's input stops at 0.6: LR-HFCut darkens the tail through the tank's
// damping from there on.
float lateHighCutInput(float v)
{
    const float b = 1.0f - v * 0.5f;
    if (!(b <= 1.0f))
        return 1.0f;
    return b <= 0.6f ? 0.6f : b;
}

// Both channels' filter of a stereo pair.
void setPair(CCutFilter (&filters)[2], float c)
{
    filters[0].setCoefficient(c);
    filters[1].setCoefficient(c);
}

} // namespace

template <typename Write> void Duskmere::writeActiveTank(Write write)
{
    // The audio routine holds the flag only while it switches tanks, for one block prologue;
    // a rate change holds it while it rebuilds them.
    claimBusyFlag(tankBusy);
    write(*activeTank.load(kRelaxed));
    releaseBusyFlag(tankBusy);
}

float Duskmere::cutoffToCoefficient(float x)
{
    // Above 44100 Hz the same cutoff needs a proportionally smaller step per sample; below it
    // the filters keep their 44100 Hz tuning.
    const float rate = getSampleRate();
    const float s = (rate > 44100.0f || rate != rate) ? 44100.0f / rate : 1.0f;
    return (std::pow(20.0f, x) - 1.0f) / 19.0f * s;
}

void Duskmere::applyEarlyLowCut(float v)
{
    const float c = cutoffToCoefficient(v * 0.98f + 0.01f);
    setPair(earlyLowCut, c);
}

void Duskmere::applyAbsorb(float v)
{
    // Tap 0 takes the full absorption, the shaped taps half of it.
    setEarlyTapFilters(0, 0, cutoffToCoefficient(1.0f - v));
    setEarlyTapFilters(1, 5, cutoffToCoefficient(1.0f - v * 0.5f));
}

void Duskmere::applyLateHighCut(float v)
{
    const float c = cutoffToCoefficient(lateHighCutInput(v));
    setPair(lateHighCut, c);
}

void Duskmere::applyLateLowCut(float v)
{
    const float c = cutoffToCoefficient(v * kLateLowCutScale + 0.001f);
    setPair(lateLowCut, c);
}

void Duskmere::applyFixedTapFilters()
{
    for (int k = kFirstFixedTap; k < kNumEarlyTaps; ++k)
        setEarlyTapFilters(k, k, cutoffToCoefficient(kFixedTaps[k - kFirstFixedTap].cutoff));
}

void Duskmere::setEarlyTapFilters(int first, int last, float c)
{
    for (int k = first; k <= last; ++k)
    {
        earlyFiltersLeft[k].setCoefficient(c);
        earlyFiltersRight[k].setCoefficient(c);
    }
}

float Duskmere::getParameter(VstInt32 index)
{
    return isParameterIndex(index) ? values[index].load(kRelaxed) : 0.0f;
}

void Duskmere::setParameter(VstInt32 index, float v)
{
    if (!isParameterIndex(index))
        return;
    const VstInt32 program = curProgram.load(kRelaxed);
    if (program >= 0 && program < kNumPrograms)
        programBank[program][index].store(v, kRelaxed);

    // The mix lock keeps the live mix while programs and automation change the stored one.
    if (index != kParamDryWet || !mixLocked.load(kRelaxed))
        values[index].store(v, kRelaxed);

    switch (index)
    {
    case kParamEr2Delay:
    case kParamEr3Delay:
    case kParamEr4Delay:
    case kParamEr5Delay:
    case kParamEr6Delay:
        earlyDelayScales[index - kParamEr2Delay + 1].store(v * 1.8f + 0.2f, kRelaxed);
        earlyTimesDirty.store(true, kRelease);
        break;
    case kParamEr2Gain:
    case kParamEr3Gain:
    case kParamEr4Gain:
    case kParamEr5Gain:
    case kParamEr6Gain:
        earlyGainSettings[index - kParamEr2Gain + 1].store(v, kRelaxed);
        break;
    case kParamEr2Spread:
    case kParamEr3Spread:
    case kParamEr4Spread:
    case kParamEr5Spread:
    case kParamEr6Spread:
        earlySpreads[index - kParamEr2Spread + 1].store(v, kRelaxed);
        earlyTimesDirty.store(true, kRelease);
        break;
    case kParamLrHighCut:
    {
        const float damping = ((v * 0.4f) * 0.5f) * 0.4f; // 0.08 * v
        writeActiveTank(
            [damping](CReverbTank& tank)
            {
                tank.damping.store(damping, kRelaxed);
                tank.update();
            });
        applyLateHighCut(v);
        break;
    }
    case kParamLrPreDelay:
        // A synced pre-delay follows the tempo, not the knob.
        if (syncIndex.load(kRelaxed) == 0)
            preDelayDirty.store(true, kRelease);
        break;
    case kParamErLowCut:
        applyEarlyLowCut(v);
        break;
    case kParamAbsorb:
        applyAbsorb(v);
        break;
    case kParamWidth:
        widthMs.store(truncateToInt(v * 7.0f + 5.0f), kRelaxed);
        earlyTimesDirty.store(true, kRelease);
        break;
    case kParamDecay:
        writeActiveTank([v](CReverbTank& tank) { tank.setDecay(v); });
        break;
    case kParamType:
    {
        // Only asks for the room: the audio routine switches tanks at its next block.
        const int32_t k = valueToSizeIndex(v);
        if (k >= 0 && k < kNumSizes)
        {
            typeTimeDivisor.store(kTypeDivisorBySize[k], kRelaxed);
            typeGain.store(kTypeGainBySize[k], kRelaxed);
        }
        else
        {
            typeGain.store(1.0f, kRelaxed);
        }
        requestedSizeIndex.store(k, kRelaxed);
        earlyTimesDirty.store(true, kRelease);
        break;
    }
    case kParamLrLowCut:
        applyLateLowCut(v);
        break;
    case kParamLrSync:
    {
        const int32_t k = valueToSyncIndex(v);
        if (k != syncIndex.load(kRelaxed))
        {
            syncIndex.store(k, kRelaxed);
            preDelayDirty.store(true, kRelease);
        }
        break;
    }
    case kParamBncDepth:
        writeActiveTank([v](CReverbTank& tank) { tank.setTremoloDepth(v * 0.8f); });
        break;
    case kParamBncRate:
        writeActiveTank([v](CReverbTank& tank) { tank.setTremoloRate(v * 0.5f); });
        break;
    case kParamWarp:
        writeActiveTank([v](CReverbTank& tank) { tank.setModSpeed(v * 0.95f + 0.05f); });
        break;
    default:
        // Complex, the levels, the gains, leak, mix and mono act through the audio routine,
        // which reads the live values.
        break;
    }

    // Last, so that whoever sees the flag finds everything it announces in place.
    parameterChanged[index].store(true, kRelease);
}
