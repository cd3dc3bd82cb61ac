// Following the host's sample rate, and the two deferred recomputations of delay-line lengths
// that the editor's timer runs: the early-reflection times and the pre-delay.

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

// The slowest host tempo the synced pre-delay follows. Slower tempi are taken as this one, so
// the longest synced pre-delay (a dotted whole note) is 18 s instead of growing without bound.
constexpr double kMinSyncTempo = 20.0;

// Free pre-delay: the LR-PDLay range in milliseconds.
constexpr float kMaxFreePreDelayMs = 500.0f;

void scaleCoefficient(CCutFilter& filter, float factor)
{
    filter.setCoefficient(filter.coefficient.load(std::memory_order_relaxed) * factor);
}

// Quarter-note bases (straight, dotted, triplet) and note factors of the sync choices 1..15.
constexpr double kSyncBase[3] = {60.0, 90.0, 40.0};
constexpr double kSyncNoteFactor[5] = {0.25, 0.5, 1.0, 2.0, 4.0};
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

void Duskmere::updateEarlyReflectionTimes()
{
    const float d = typeTimeDivisor.load(std::memory_order_relaxed);
    if (d == 0.0f)
        return;
    const float w = static_cast<float>(widthMs.load(std::memory_order_relaxed));
    float s[kNumEarlyTaps];
    float p[kNumEarlyTaps];
    for (int k = 0; k < kNumEarlyTaps; ++k)
    {
        s[k] = earlyDelayScales[k].load(std::memory_order_relaxed);
        p[k] = earlySpreads[k].load(std::memory_order_relaxed);
    }

    // Milliseconds per tap, left and right. Taps 0..5 put the spread and the divisor
    // alternately on the left and the right line, so that along each ping-pong chain one
    // side carries the plain times and the other the spread ones.
    float leftMs[kNumEarlyTaps];
    float rightMs[kNumEarlyTaps];
    leftMs[0] = w;
    rightMs[0] = w / d;
    for (int k = 1; k < kNumEarlyTaps; ++k)
    {
        const float plain = s[k] * w;
        const float spread = p[k] * s[k] * w / d;
        const bool spreadOnLeft = k == 1 || k == 3 || k == 5 || k >= 7;
        leftMs[k] = spreadOnLeft ? spread : plain;
        rightMs[k] = spreadOnLeft ? plain : spread;
    }
    leftMs[6] = p[6] * s[6] * w * 2.0f; // no divisor; twice the plain time
    rightMs[6] = s[6] * w;

    for (int k = 0; k < kNumEarlyTaps; ++k)
    {
        earlyLinesLeft[k].setTime(static_cast<double>(leftMs[k] / 1000.0f));
        earlyLinesRight[k].setTime(static_cast<double>(rightMs[k] / 1000.0f));
    }
}

void Duskmere::updatePreDelay()
{
    const int32_t sync = syncIndex.load(std::memory_order_relaxed);
    double seconds = 0.0;
    if (sync <= 0 || sync >= kNumSyncChoices)
    {
        const float ms =
            values[kParamLrPreDelay].load(std::memory_order_relaxed) * kMaxFreePreDelayMs;
        seconds = static_cast<double>(ms / 1000.0f);
    }
    else
    {
        const double bpm = tempo.load(std::memory_order_relaxed);
        // A host tempo of 0, below 0 or not finite says nothing about note lengths: keep the
        // pre-delay the lines have.
        if (!std::isfinite(bpm) || bpm <= 0.0)
            return;
        // The synced pre-delay starts when the tank's first comb and allpass have passed the
        // signal on, so it is shortened by their lengths. A sample-rate change rebuilds those
        // buffers; tankBusy keeps its lengths steady while they are read.
        claimBusyFlag(tankBusy);
        const CReverbTank* tank = activeTank.load(std::memory_order_relaxed);
        const int32_t firstDelay = tank->combsLeft[0].length + tank->allpassesLeft[0].length;
        releaseBusyFlag(tankBusy);
        const float compensation =
            static_cast<float>(firstDelay) / sampleRate.load(std::memory_order_relaxed);

        const double base = kSyncBase[(sync - 1) / 5];
        const double note = kSyncNoteFactor[(sync - 1) % 5];
        seconds = base / std::max(bpm, kMinSyncTempo) * note - compensation;
        if (!(seconds > 0.0))
            seconds = 0.0;
    }
    // Times the line cannot take (negative, not finite, or beyond its longest buffer) leave
    // it as it was.
    preDelayLines[0].setTime(seconds);
    preDelayLines[1].setTime(seconds);
}
