#pragma once

#include "dsp/CAllpass.h"
#include "dsp/CModComb.h"
#include "dsp/CTankTremolo.h"
#include "dsp/ReverbTankTuning.h"

#include <atomic>
#include <cstdint>

// Stereo late reverb: per side eight modulated combs in parallel, their sum through a tremolo
// and then four allpasses in series. The room-size factor, fixed at construction, scales the
// comb lengths and feedback and decides how the decay setting is shaped.
//
// Threads: the constructor, the destructor and `setSampleRate` replace buffers and delay tables
// and need the tank to themselves. The setters change only atomic settings and may run on any
// thread while the audio thread processes the tank. `clear` runs on the audio thread (or under
// that same exclusion). The combs' delay tables are shared with every other tank at the same
// rate (dsp/SharedDelayTables.h); the tank object itself, with the combs' history rings, is
// about 70 KB: allocate tanks on the heap.
class CReverbTank
{
public:
    // Highest rate the tank accepts; the combs' history rings are sized for it.
    static constexpr float kMaxSampleRate = kMaxTankSampleRate;

    // Allocates (the delay tables only when no other comb holds them). Builds a silent tank
    // ready to run. A rate that is not in (0, kMaxSampleRate] is taken as 44100. If a buffer or
    // a delay table cannot be allocated, `isAllocated` answers false (that comb or allpass
    // passes its input through).
    CReverbTank(float sampleRate, float sizeFactor);
    ~CReverbTank() = default;
    CReverbTank(const CReverbTank&) = delete;
    CReverbTank& operator=(const CReverbTank&) = delete;

    // Any thread; allocates nothing. False if the constructor could not allocate every buffer.
    bool isAllocated() const;

    // Exclusive; allocates. Retunes the buffers, tremolos and delay tables to `rate` and clears
    // the tank; the new lengths follow from the current ones. The same rate does nothing.
    // Returns false and changes nothing when the rate is not in (0, kMaxSampleRate] or a buffer
    // or a delay table cannot be allocated. Tables some other tank holds already are shared,
    // not built again.
    bool setSampleRate(float rate);

    // Audio thread or exclusive; allocates nothing. Zeroes every buffer and history; positions,
    // phases, damping states and settings stay, except that a phase outside [0, 0.5) or a
    // damping state that is not finite starts again from 0: a cleared tank holds nothing that
    // could refill it with NaN.
    void clear();

    // Any thread; allocates nothing. Settings (see the fields below). The effect's parameters
    // give decay 0..1, damping 0..0.08 and tremolo depth 0..0.8; values beyond what keeps the
    // tank stable are limited (decay and depth to 0..1, the damping pole to 0..1, NaN to 0),
    // since a tank that once diverged would hold infinities for good. Any modulation speed
    // and tremolo rate is safe.
    void update();          // resets inputGain; passes decayScaled and damping to the combs
    void setDecay(float x); // 0..1
    void setModSpeed(float x);
    void setTremoloRate(float x);  // the tremolo runs while x > 0
    void setTremoloDepth(float d); // the tremolo gain moves between 1 - d and 1

    // Audio thread; allocates nothing. One sample of each channel; left first, then right.
    float processLeft(float x) { return processSide(combsLeft, tremoloLeft, allpassesLeft, x); }
    float processRight(float x) { return processSide(combsRight, tremoloRight, allpassesRight, x); }

    // Audio thread; allocates nothing. n samples of each channel, the results of n calls of
    // processLeft and processRight in turn. The settings are read once for each run of up to
    // kRunLength samples (see CModComb::processAdding), or every sample in a run too short for
    // the lanes. An output may be its own input.
    void processBlock(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                      int32_t n)
    {
        if (n < CModComb::kLanesFrom)
            processEachSample(inLeft, inRight, outLeft, outRight, n); // a host's block of 1
        else
            processRuns(inLeft, inRight, outLeft, outRight, n);
    }

    // Samples in a run, which each comb, tremolo and allpass steps through whole before the
    // next one starts: long enough that a comb keeps its state in registers for many samples,
    // short enough for the stack.
    static constexpr int32_t kRunLength = CModComb::kMaxRun;

    std::atomic<float> inputGain{kTankInputGain};
    std::atomic<float> decayScaled{0.0f};  // every comb's feedback is sizeFactor * decayScaled
    std::atomic<float> decay{kStartDecay}; // last value given to setDecay, limited to 0..1
    // Comb damping: dampPole = damping, dampGain = 1 - damping. The owner may write it
    // directly and then call update().
    std::atomic<float> damping{kStartDamping};
    std::atomic<float> modSpeed{kStartModSpeed}; // last value given to setModSpeed
    std::atomic<float> tremoloRate{0.0f};        // last value given to setTremoloRate
    std::atomic<float> tremoloDepth{0.0f};       // last setTremoloDepth, limited (not read here)
    const float sizeFactor;
    float sampleRate; // rate the buffers and increments are set for
    CModComb combsLeft[kTankCombs];
    CModComb combsRight[kTankCombs];
    CAllpass allpassesLeft[kTankAllpasses];
    CAllpass allpassesRight[kTankAllpasses];
    CTankTremolo tremoloLeft;
    CTankTremolo tremoloRight;

private:
    float processSide(CModComb (&combs)[kTankCombs], CTankTremolo& tremolo,
                      CAllpass (&allpasses)[kTankAllpasses], float x)
    {
        const float v = x * inputGain.load(std::memory_order_relaxed);
        float sum = 0.0f;
        for (CModComb& comb : combs)
            sum = sum + comb.process(v);
        if (tremolo.rate.load(std::memory_order_acquire) > 0.0f)
            sum = sum * tremolo.tick();
        for (CAllpass& allpass : allpasses)
            sum = allpass.process(sum);
        return sum;
    }
    // Runs too short for the lanes to pay for setting them up: sample by sample.
    void processEachSample(const float* inLeft, const float* inRight, float* outLeft,
                           float* outRight, int32_t n)
    {
        for (int32_t k = 0; k < n; ++k)
        {
            const float left = processLeft(inLeft[k]);
            outRight[k] = processRight(inRight[k]);
            outLeft[k] = left;
        }
    }
    void processRuns(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                     int32_t n);
    // Each block of one side over the whole run, one after the other. The combs do not depend
    // on one another, so running each over the run in turn gives every sample the steps it
    // gets one sample at a time, and each sum still adds the combs in index order.
    void processSide(CModComb (&combs)[kTankCombs], CTankTremolo& tremolo,
                     CAllpass (&allpasses)[kTankAllpasses], const float* x, float* out, int32_t n);

    float shapedDecay(float x) const;
};
