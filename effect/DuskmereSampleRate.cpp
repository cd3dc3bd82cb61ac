// Following the host's sample rate: the tanks, the limiter and the cut filters retune at once;
// the delay lines follow through the deferred recomputations (DuskmereDelayTimes.cpp).

#include "effect/Duskmere.h"

#include "dsp/BusyFlag.h"

#include <algorithm>
#include <cmath>

namespace
{
// Retuning stops at the lowest rate the tanks are built for; below it every block keeps the
// tuning it has. Above the highest rate a tank accepts, likewise nothing is retuned.
constexpr float kMinTunedRate = 44100.0f;
constexpr float kMaxTunedRate = CReverbTank::kMaxSampleRate;

void scaleCoefficient(CCutFilter& filter, float factor)
{
    filter.setCoefficient(filter.coefficient.load(std::memory_order_relaxed) * factor);
}
} // namespace

void Duskmere::setSampleRate(float newSampleRate)
{
    // The tanks and filters are rebuilt here: keep the parameter setter's tank writes and the
    // timer's reads of tank lengths out (tankBusy), and the audio routine (engineBusy), which
    // renders silence for a block that meets the change instead of waiting.
    claimBusyFlag(tankBusy);
    claimBusyFlag(engineBusy);

    const float old = sampleRate.load(std::memory_order_relaxed);
    const bool tuned = newSampleRate >= kMinTunedRate && newSampleRate <= kMaxTunedRate;
    // Every tank reads the same delay tables at a rate. The first one finds or builds them
    // before anything else changes, and the others then share them; if its tables or buffers
    // cannot be had, the whole effect stays at the rate it had.
    if (tuned && !tanks[0]->setSampleRate(newSampleRate))
    {
        releaseBusyFlag(engineBusy);
        releaseBusyFlag(tankBusy);
        return;
    }
    sampleRate.store(newSampleRate, std::memory_order_relaxed);
    if (tuned)
    {
        limiter.sampleRate = newSampleRate;
        limiter.updateReleaseCoef();
        for (int k = 1; k < kNumSizes; ++k)
            tanks[k]->setSampleRate(newSampleRate);

        const uint32_t lineRate = static_cast<uint32_t>(newSampleRate);
        for (int k = 0; k < kNumEarlyTaps; ++k)
        {
            earlyLinesLeft[k].sampleRate.store(lineRate, std::memory_order_relaxed);
            earlyLinesRight[k].sampleRate.store(lineRate, std::memory_order_relaxed);
        }
        earlyTimesDirty.store(true, std::memory_order_release);
        for (CDelayLine& line : preDelayLines)
            line.sampleRate.store(lineRate, std::memory_order_relaxed);
        preDelayDirty.store(true, std::memory_order_release);

        if (old >= kMinTunedRate && old <= kMaxTunedRate)
            rescaleCutFilters(old / newSampleRate);
        else
            retuneCutFilters(); // tuned at a rate we never retuned from: start over
    }

    releaseBusyFlag(engineBusy);
    releaseBusyFlag(tankBusy);
}

void Duskmere::rescaleCutFilters(float factor)
{
    for (CCutFilter& filter : earlyLowCut)
        scaleCoefficient(filter, factor);
    for (int k = 0; k < kNumEarlyTaps; ++k)
    {
        scaleCoefficient(earlyFiltersLeft[k], factor);
        scaleCoefficient(earlyFiltersRight[k], factor);
    }
    for (CCutFilter& filter : lateHighCut)
        scaleCoefficient(filter, factor);
    for (CCutFilter& filter : lateLowCut)
        scaleCoefficient(filter, factor);
}

// Coefficients last set while the rate was outside the tuned range carry no rate factor, or
// that of a rate we left without retuning; rescaling them would compound the error. They are
// formed anew from the live values at the current rate, as the parameter setter forms them.
void Duskmere::retuneCutFilters()
{
    applyEarlyLowCut(values[kParamErLowCut].load(std::memory_order_relaxed));
    applyAbsorb(values[kParamAbsorb].load(std::memory_order_relaxed));
    applyFixedTapFilters();
    applyLateHighCut(values[kParamLrHighCut].load(std::memory_order_relaxed));
    applyLateLowCut(values[kParamLrLowCut].load(std::memory_order_relaxed));
}
