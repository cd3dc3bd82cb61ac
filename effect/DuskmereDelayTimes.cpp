// The two deferred recomputations of delay-line lengths that the editor's timer runs after a
// change: the early-reflection times and the pre-delay. They resize lines, so they allocate;
// never on the audio thread nor in the parameter setter.

#include "effect/Duskmere.h"

#include "dsp/BusyFlag.h"

#include <algorithm>
#include <cmath>

namespace
{
// The slowest host tempo the synced pre-delay follows. Slower tempi are taken as this one, so
// the longest synced pre-delay (a dotted whole note) is 18 s instead of growing without bound.
constexpr double kMinSyncTempo = 20.0;

// Free pre-delay: the LR-PDLay range in milliseconds.
constexpr float kMaxFreePreDelayMs = 500.0f;

// Quarter-note bases (straight, dotted, triplet) and note factors of the sync choices 1..15.
constexpr double kSyncBase[3] = {60.0, 90.0, 40.0};
constexpr double kSyncNoteFactor[5] = {0.25, 0.5, 1.0, 2.0, 4.0};
} // namespace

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
