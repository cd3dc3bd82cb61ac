#pragma once

#include "dsp/ReverbTankTuning.h"
#include "dsp/SharedDelayTables.h"

#include <atomic>
#include <cstdint>

// The smallest power of two not below n.
constexpr int32_t powerOfTwoAtLeast(int32_t n)
{
    int32_t size = 1;
    while (size < n)
        size *= 2;
    return size;
}

// Feedback comb of the late-reverb tank. The fed-back signal passes a one-pole damping low-pass
// and then a short fractional delay that a slow LFO sweeps; the sweep is read from `delayTable`,
// a table shared by every comb that sweeps the same depth at the same rate (SharedDelayTables.h),
// so the step calls no library function.
//
// The tank owns the combs and keeps `setLength`, `setDelayTable` and `clear` away from a
// running `process`. The atomic settings may be written from another thread while it runs.
class CModComb
{
public:
    static constexpr int32_t kTableSize = kDelayTableSize;
    // Longest run `processAdding` takes in two passes; a longer one runs sample by sample.
    static constexpr int32_t kMaxRun = 64;
    // Shortest run `processAdding` takes in two passes.
    static constexpr int32_t kLanesFrom = 4;
    static constexpr float kTableScale = kDelayTableScale;

    // The step reads the damped output d and d + 1 samples back, d at most the table's base
    // delay at the highest rate a tank accepts (the depth only shortens it): 870.7 samples at
    // 768 kHz. One sample more allows for the table's rounding of d. The ring holds that reach
    // and the newest entry, rounded up to a power of two so that a mask wraps its positions.
    static constexpr int32_t kLongestReach =
        int32_t(kDelayTableBase * double(kMaxTankSampleRate) / 44100.0) + 2;
    static constexpr int32_t kHistorySize = powerOfTwoAtLeast(kLongestReach + 1);
    static constexpr int32_t kHistoryMask = kHistorySize - 1;
    static_assert(kHistorySize > kLongestReach && (kHistorySize & kHistoryMask) == 0,
                  "the history ring must hold the longest modulated delay at the highest rate");
    // A run written ahead into the ring must leave what its samples read back untouched.
    static_assert(kLongestReach + kMaxRun < kHistorySize, "a run must fit the history ring");

    // Any thread but the audio thread; allocates the delay table for a depth of 22.5 samples
    // at 44100 Hz unless another comb holds it already. If that fails the comb has no table
    // and takes no length. Either way it passes its input through until `setLength`.
    CModComb();
    // Frees the buffer and hands back the table.
    ~CModComb();
    CModComb(const CModComb&) = delete;
    CModComb& operator=(const CModComb&) = delete;

    // Not while `process` runs; allocates unless a comb holds that table already. Moves the
    // comb to the shared table for `depth` at `rate` and records both in `modDepth` and
    // `tableRate`. Returns false and keeps the old table when the new one cannot be allocated.
    bool setDelayTable(double depth, float rate);

    // Not while `process` runs; allocates. Gives the comb a zeroed buffer of n samples and
    // zeroes `history`. Returns false and changes nothing when n is negative, the buffer cannot
    // be allocated or the comb has no delay table.
    bool setLength(int32_t n);

    // Not while `process` runs; allocates nothing. Takes ownership of `zeroed`, n samples that
    // are all 0, as the new buffer (freeing the old one) and zeroes `history`: the second half
    // of `setLength`, for an owner that allocates several buffers before replacing any.
    void adoptBuffer(float* zeroed, int32_t n);

    // Not while `process` runs; allocates nothing. Zeroes the buffer and the history; positions,
    // phase, damping state and settings stay, but a phase outside [0, 0.5) or a damping state
    // that is not finite starts again from 0.
    void clear();

    // Audio thread; allocates nothing. One sample through the comb; the output is the undamped
    // sample read from the buffer.
    float process(float x)
    {
        if (length == 0)
            return x;
        const float out = buffer[index];
        // The weight of the new sample is formed from the pole read here, as the owner forms
        // `dampGain`, rather than read beside it: the two are written one after the other, and
        // a host may change them faster than a sample. A new pole near 1 with the old gain
        // would make the damping an integrator that drives the loop to infinity.
        const float pole = dampPole.load(std::memory_order_relaxed);
        dampState = out * (1.0f - pole) + dampState * pole;
        historyIndex = (historyIndex + 1) & kHistoryMask;
        history[historyIndex] = dampState;
        lfoPhase = lfoPhase + lfoIncrement.load(std::memory_order_relaxed);
        // The excess over 0.5 is dropped, not carried. A phase below 0 or not a number (from an
        // increment a stray setting made negative or NaN) would index outside the table: it
        // restarts at 0 too, so the LFO stands still.
        if (!(lfoPhase >= 0.0f && lfoPhase < 0.5f))
            lfoPhase = 0.0f;
        buffer[index] = modulatedHistory(delayTable[int32_t(lfoPhase * kTableScale)]) *
                            feedback.load(std::memory_order_relaxed) +
                        x;
        if (++index == length)
            index = 0;
        return out;
    }

    // Audio thread; allocates nothing. n samples of x through the comb, each output added to
    // the sum at its position (sum[k] = sum[k] + output k): the same steps as n calls of
    // `process`, with the settings read once for the run. A setter on another thread is not
    // ordered with the audio thread, so a change lands at a run's start rather than at some
    // sample inside it, and every change made between two runs gives the same result.
    void processAdding(const float* x, float* sum, int32_t n);

    std::atomic<float> feedback{0.0f}; // gain of the damped signal written back
    std::atomic<float> dampPole{0.5f}; // weight of the previous damping state
    // Weight of the sample read from the buffer, always 1 - dampPole: kept for the owner, the
    // step forms it from the pole itself.
    std::atomic<float> dampGain{0.5f};
    float dampState = 0.0f; // output of the damping low-pass
    float lfoPhase = 0.0f;  // 0 <= phase < 0.5
    double lfoRate = 0.0;   // phase step per sample at 44100 Hz and speed 1
    double modDepth = 22.5; // modulation depth in samples at 44100 Hz
    std::atomic<float> modSpeed{0.1f};
    std::atomic<float> lfoIncrement{0.0f}; // phase step per sample
    float history[kHistorySize] = {};      // ring of past damping outputs
    int32_t historyIndex = 0;              // newest entry in `history`
    float* buffer = nullptr;
    int32_t length = 0;         // 0 makes the comb a pass-through
    int32_t index = 0;          // read and write position in `buffer`
    float tableRate = 44100.0f; // the rate `delayTable` was built for
    // Modulated delay in samples per LFO position: the shared, read-only table for `modDepth`
    // at `tableRate`, of which this comb holds a reference. Null only when none could be had,
    // and then the comb has no length.
    const float* delayTable = nullptr;

private:
    // The damped output d samples ago, linearly interpolated between the two entries around it.
    float modulatedHistory(float d) const
    {
        const int32_t n = int32_t(d);
        const float frac = d - float(n);
        const int32_t r = (historyIndex - n) & kHistoryMask;
        const int32_t r1 = (r - 1) & kHistoryMask;
        return (1.0f - frac) * history[r] + frac * history[r1];
    }
};
