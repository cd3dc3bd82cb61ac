// The audio routine: block prologue (meter restart, room-size switch, tempo query), then per
// sample the input stage, the early reflections, the late path, the output mix, the limiter,
// the meters and the spectrum captures.

#include "effect/Duskmere.h"
#include "effect/RoomSizes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// Per-sample slew steps of the smoothed controls.
constexpr float kSlowStep = 0.0001f; // ER gains, Complex, ER-Leak, Mono
constexpr float kFastStep = 0.0002f; // ER-Level, LR-Level, In-Gain, Out-Gain, DryWet

// Time query filter: tempo, musical position, bars, time signature and "transport changed".
constexpr VstInt32 kTimeInfoFilter = 0x2E01;

// Entries of `smoothedParams`.
constexpr int kSmoothComplex = smoothedEntry(kParamComplex);
constexpr int kSmoothEarlyLevel = smoothedEntry(kParamErLevel);
constexpr int kSmoothLateLevel = smoothedEntry(kParamLrLevel);
constexpr int kSmoothInGain = smoothedEntry(kParamInGain);
constexpr int kSmoothOutGain = smoothedEntry(kParamOutGain);
constexpr int kSmoothLeak = smoothedEntry(kParamErLeak);
constexpr int kSmoothMix = smoothedEntry(kParamDryWet);
constexpr int kSmoothMono = smoothedEntry(kParamMono);

// Moves c one step toward t without overshooting; lands exactly on t.
inline float slew(float c, float t, float step)
{
    if (t > c)
        c = std::min(c + step, t);
    if (c > t)
        c = std::max(c - step, t);
    return c;
}

// Input beyond this enters limited to it: 60 dB over full scale, far above any real signal,
// yet the limiter's held peak, which halves its excess over the signal every 3.25 s, lets such
// a level go within half a minute. A plug-in upstream that blows up hands over anything up to
// FLT_MAX, whose peak would take minutes to let go.
constexpr float kInputBound = 1000.0f;

// A host that hands us NaN or infinity would otherwise poison every feedback path for good:
// such a sample enters as silence, so the tail recovers once finite input returns. A finite
// sample beyond the bound enters as the bound, with its sign.
inline float boundedInput(float x)
{
    const float a = std::fabs(x);
    if (a <= kInputBound)
        return x;
    return a <= FLT_MAX ? std::copysign(kInputBound, x) : 0.0f;
}

// One early-reflection tap: the line, then its own low-pass.
inline float tap(CDelayLine& line, CCutFilter& filter, float x)
{
    return filter.process(line.process(x));
}

inline float target(const std::atomic<float>& value)
{
    return value.load(std::memory_order_relaxed);
}
} // namespace

void Duskmere::switchTank(int32_t k, bool synced)
{
    CReverbTank* outgoing = activeTank.load(std::memory_order_relaxed);
    const float damping = outgoing->damping.load(std::memory_order_relaxed);
    const float depth = outgoing->tremoloDepth.load(std::memory_order_relaxed);
    const float rate = outgoing->tremoloRate.load(std::memory_order_relaxed);
    const float decay = outgoing->decay.load(std::memory_order_relaxed);
    const float speed = outgoing->modSpeed.load(std::memory_order_relaxed);

    CReverbTank* incoming = outgoing;
    if (k >= 0 && k < kNumSizes)
        incoming = tanks[k];
    activeTank.store(incoming, std::memory_order_relaxed);

    incoming->clear();
    incoming->setTremoloDepth(depth);
    incoming->setTremoloRate(rate);
    incoming->damping.store(damping, std::memory_order_relaxed);
    incoming->update();
    incoming->setDecay(decay);
    incoming->setModSpeed(speed);
    sizeIndex.store(k, std::memory_order_relaxed);
    if (synced)
        preDelayDirty.store(true, std::memory_order_release);
}

void Duskmere::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    // A sample-rate change rebuilds the tanks; while it holds the engine this block is silent.
    if (engineBusy.exchange(true, std::memory_order_acquire))
    {
        for (VstInt32 n = 0; n < sampleFrames; ++n)
            outputs[0][n] = outputs[1][n] = 0.0f;
        return;
    }

    // A plain load first: a request is rare, and taking it is a locked exchange.
    if (meterResetRequest.load(std::memory_order_relaxed) &&
        meterResetRequest.exchange(false, std::memory_order_acquire))
    {
        for (std::atomic<float>& peak : meterPeaks)
            peak.store(0.0f, std::memory_order_relaxed);
    }

    const bool synced = syncIndex.load(std::memory_order_relaxed) > 0;
    const int32_t requested = requestedSizeIndex.load(std::memory_order_relaxed);
    if (requested != sizeIndex.load(std::memory_order_relaxed) &&
        !tankBusy.exchange(true, std::memory_order_acquire))
    {
        switchTank(requested, synced);
        tankBusy.store(false, std::memory_order_release);
    }

    if (synced)
    {
        const VstTimeInfo* info = getTimeInfo(kTimeInfoFilter);
        if (info != nullptr && (info->flags & kVstTempoValid) != 0 &&
            info->tempo != tempo.load(std::memory_order_relaxed))
        {
            tempo.store(info->tempo, std::memory_order_relaxed);
            preDelayDirty.store(true, std::memory_order_release);
        }
    }

    if (sampleFrames > 0)
        renderBlock(inputs, outputs, sampleFrames);
    engineBusy.store(false, std::memory_order_release);
}

void Duskmere::renderBlock(float** inputs, float** outputs, int32_t frames)
{
    // State of the block in locals; what the block changes is stored back once at the end.
    // The gains of taps 6..10 are fixed: read, never written back.
    float g[kNumEarlyTaps];
    for (int k = 1; k < kNumEarlyTaps; ++k)
        g[k] = earlyGains[k];
    float cx = smoothedParams[kSmoothComplex];
    float erLevel = smoothedParams[kSmoothEarlyLevel];
    float lrLevel = smoothedParams[kSmoothLateLevel];
    float gIn = smoothedParams[kSmoothInGain];
    float gOut = smoothedParams[kSmoothOutGain];
    float leak = smoothedParams[kSmoothLeak];
    float mix = smoothedParams[kSmoothMix];
    float mono = smoothedParams[kSmoothMono];
    float peaks[4];
    for (int i = 0; i < 4; ++i)
        peaks[i] = meterPeaks[i].load(std::memory_order_relaxed);
    const int32_t earlyStart = spectrumEarlyCount.load(std::memory_order_acquire);
    const int32_t lateStart = spectrumLateCount.load(std::memory_order_acquire);
    int32_t earlyCount = earlyStart;
    int32_t lateCount = lateStart;
    const int32_t size = sizeIndex.load(std::memory_order_relaxed);
    const bool tap10 = roomPlaysLastEarlyTap(size);
    CReverbTank& tank = *activeTank.load(std::memory_order_relaxed);
    const float* inLeft = inputs[0];
    const float* inRight = inputs[1];
    float* outLeft = outputs[0];
    float* outRight = outputs[1];

    // In runs: everything up to the tank's input for every sample of the run, then the tank
    // over the run, then the output stage. Nothing before the tank depends on what comes after
    // it, so every sample takes the same steps as it would alone.
    constexpr int32_t kRun = CReverbTank::kRunLength;
    for (int32_t start = 0; start < frames; start += kRun)
    {
        const int32_t run = std::min(kRun, frames - start);
        float lateLeft[kRun]; // the tank's input, then its output
        float lateRight[kRun];
        float dryLeft[kRun];
        float dryRight[kRun];
        float wetLeft[kRun]; // the early reflections that are not leaked
        float wetRight[kRun];
        float outGains[kRun];
        float mixes[kRun];
        for (int32_t k = 0; k < run; ++k)
        {
            const int32_t n = start + k;
            // The targets are read every sample: a parameter change starts to act at the next one.
            for (int j = 1; j <= 5; ++j) // the shaped taps 1..5 follow ER2-Gain .. ER6-Gain
                g[j] = slew(g[j], target(values[kParamEr2Gain + j - 1]) * 1.1f, kSlowStep);
            cx = slew(cx, target(values[kParamComplex]), kSlowStep);
            erLevel = slew(erLevel, target(values[kParamErLevel]), kFastStep);
            lrLevel = slew(lrLevel, target(values[kParamLrLevel]), kFastStep);
            gIn = slew(gIn, target(values[kParamInGain]) * 2.0f, kFastStep);
            gOut = slew(gOut, target(values[kParamOutGain]) * 2.0f, kFastStep);
            leak = slew(leak, target(values[kParamErLeak]) * 0.8f, kSlowStep);
            mix = slew(mix, target(values[kParamDryWet]), kFastStep);
            mono = slew(mono, target(values[kParamMono]), kSlowStep);
            const float gType = typeGain.load(std::memory_order_relaxed);

            // Both inputs of the run are read before anything of it is written (in-place
            // buffers).
            const float inL = boundedInput(inLeft[n]);
            const float inR = boundedInput(inRight[n]);

            // Mono blend: at mono 0 a quarter of the other side still feeds each side.
            const float m = (1.0f - mono) * 0.25f + 0.5f;
            float xL = (inL * m + inR * (1.0f - m)) * gIn;
            float xR = (inR * m + inL * (1.0f - m)) * gIn;
            xL = xL - earlyLowCut[0].process(xL);
            xR = xR - earlyLowCut[1].process(xR);

            // Early reflections: each tap of one side feeds the next tap of the other side.
            const float eL0 = tap(earlyLinesLeft[0], earlyFiltersLeft[0], xL) * 0.4f;
            const float eR0 = tap(earlyLinesRight[0], earlyFiltersRight[0], xR) * 0.4f;
            const float eL6 = tap(earlyLinesLeft[6], earlyFiltersLeft[6], eL0) * g[6];
            const float eR6 = tap(earlyLinesRight[6], earlyFiltersRight[6], eR0) * g[6];
            float eL[6];
            float eR[6];
            eL[0] = eL0;
            eR[0] = eR0;
            for (int j = 1; j <= 5; ++j)
            {
                eL[j] = tap(earlyLinesLeft[j], earlyFiltersLeft[j], eR[j - 1]) * g[j] * gType;
                eR[j] = tap(earlyLinesRight[j], earlyFiltersRight[j], eL[j - 1]) * g[j] * gType;
            }
            float cL = tap(earlyLinesLeft[7], earlyFiltersLeft[7], eR[1]) * g[7] * cx;
            float cR = tap(earlyLinesRight[7], earlyFiltersRight[7], eL[1]) * g[7] * cx;
            cL = cL + tap(earlyLinesLeft[8], earlyFiltersLeft[8], eR[2]) * g[8] * cx;
            cR = cR + tap(earlyLinesRight[8], earlyFiltersRight[8], eL[2]) * g[8] * cx;
            cL = cL + tap(earlyLinesLeft[9], earlyFiltersLeft[9], eR[3]) * g[9] * cx;
            cR = cR + tap(earlyLinesRight[9], earlyFiltersRight[9], eL[3]) * g[9] * cx;
            if (tap10)
            {
                cL = cL + tap(earlyLinesLeft[10], earlyFiltersLeft[10], eR0) * g[10] * cx;
                cR = cR + tap(earlyLinesRight[10], earlyFiltersRight[10], eL0) * g[10] * 0.7f * cx;
            }
            const float sL = eL6 + eL0 + eL[1] + eL[2] + eL[3] + eL[4] + eL[5] + cL;
            const float sR =
                eR6 + eR0 + eR[1] + eR[2] + eR[3] + eR[4] + eR[5] + complexDelay.process(cR);
            const float erL = sL * (erLevel * 0.92f);
            const float erR = sR * (erLevel * 1.08f);

            // Late path: the pre-delay takes the inputs as they came, not the mono blend.
            const float pL = preDelayLines[0].process(inL * lrLevel * gIn) + leak * erL;
            const float pR = preDelayLines[1].process(inR * lrLevel * gIn) + leak * erR;
            const float uL = pL * m + pR * (1.0f - m);
            const float uR = pR * m + pL * (1.0f - m);
            const float hL = lateHighCut[0].process(uL);
            const float hR = lateHighCut[1].process(uR);
            lateLeft[k] = hL - lateLowCut[0].process(hL);
            lateRight[k] = hR - lateLowCut[1].process(hR);

            // The leaked share of the early reflections is heard only through the tank.
            wetLeft[k] = erL * (1.0f - leak);
            wetRight[k] = erR * (1.0f - leak);
            dryLeft[k] = gIn * gOut * inL * (1.0f - mix);
            dryRight[k] = gIn * gOut * inR * (1.0f - mix);
            outGains[k] = gOut;
            mixes[k] = mix;
            peaks[0] = std::max(peaks[0], std::fabs(gIn * inL));
            peaks[1] = std::max(peaks[1], std::fabs(gIn * inR));
        }

        tank.processBlock(lateLeft, lateRight, lateLeft, lateRight, run);

        for (int32_t k = 0; k < run; ++k)
        {
            const float tankL = lateLeft[k];
            const float tankR = lateRight[k];
            const float wL = wetLeft[k];
            const float wR = wetRight[k];
            float oL = dryLeft[k] + (tankL + wL) * outGains[k] * mixes[k];
            float oR = dryRight[k] + (tankR + wR) * outGains[k] * mixes[k];
            limiter.process(oL, oR);
            outLeft[start + k] = oL;
            outRight[start + k] = oR;

            peaks[2] = std::max(peaks[2], std::fabs(oL));
            peaks[3] = std::max(peaks[3], std::fabs(oR));
            if (earlyCount < kSpectrumSize)
                spectrumEarly[earlyCount++] = (wR + wL) * 0.5f;
            if (lateCount < kSpectrumSize)
                spectrumLate[lateCount++] = (tankR + tankL) * 0.5f;
        }
    }

    for (int k = 1; k <= 5; ++k)
        earlyGains[k] = g[k];
    smoothedParams[kSmoothComplex] = cx;
    smoothedParams[kSmoothEarlyLevel] = erLevel;
    smoothedParams[kSmoothLateLevel] = lrLevel;
    smoothedParams[kSmoothInGain] = gIn;
    smoothedParams[kSmoothOutGain] = gOut;
    smoothedParams[kSmoothLeak] = leak;
    smoothedParams[kSmoothMix] = mix;
    smoothedParams[kSmoothMono] = mono;
    for (int i = 0; i < 4; ++i)
        meterPeaks[i].store(peaks[i], std::memory_order_relaxed);
    // The captures change hands through their counts: the samples are stored before the count.
    // A full capture belongs to the editor, which may be resetting its count right now, so
    // only a count this block moved is written back.
    if (earlyCount != earlyStart)
        spectrumEarlyCount.store(earlyCount, std::memory_order_release);
    if (lateCount != lateStart)
        spectrumLateCount.store(lateCount, std::memory_order_release);
}
