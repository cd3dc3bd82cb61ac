#pragma once

#include <atomic>
#include <cstdint>

// Feedback comb of the late-reverb tank. The fed-back signal passes a one-pole damping low-pass
// and then a short fractional delay that a slow LFO sweeps; the sweep is read from `delayTable`,
// built in advance, so the step calls no library function.
//
// The tank owns the combs and keeps `setLength`, `buildDelayTable` and `clear` away from a
// running `process`. The atomic settings may be written from another thread while it runs.
class CModComb
{
public:
    static constexpr int32_t kHistorySize = 10000;
    static constexpr int32_t kTableSize = 50000;
    // Table index per unit of LFO phase: phase 0.5 would land on the last entry.
    static constexpr float kTableScale = 99998.0f;

    // Any thread; allocates nothing (the comb passes its input through until `setLength`).
    // Builds the delay table for a depth of 22.5 samples at 44100 Hz.
    CModComb();
    // Frees the buffer.
    ~CModComb();
    CModComb(const CModComb&) = delete;
    CModComb& operator=(const CModComb&) = delete;

    // Not while `process` runs; allocates nothing. Recomputes `delayTable` from `modDepth` and
    // `tableRate`.
    void buildDelayTable();

    // Not while `process` runs; allocates. Gives the comb a zeroed buffer of n samples and
    // zeroes `history`. Returns false and changes nothing when n is negative or the buffer
    // cannot be allocated.
    bool setLength(int32_t n);

    // Not while `process` runs; allocates nothing. Takes ownership of `zeroed`, n samples that
    // are all 0, as the new buffer (freeing the old one) and zeroes `history`: the second half
    // of `setLength`, for an owner that allocates several buffers before replacing any.
    void adoptBuffer(float* zeroed, int32_t n);

    // Not while `process` runs; allocates nothing. Zeroes the buffer and the history; positions,
    // phase, damping state and settings stay.
    void clear();

    // Audio thread; allocates nothing. One sample through the comb; the output is the undamped
    // sample read from the buffer.
    float process(float x)
    {
        if (length == 0)
            return x;
        const float out = buffer[index];
        dampState = out * dampGain.load(std::memory_order_relaxed) +
                    dampState * dampPole.load(std::memory_order_relaxed);
        if (++historyIndex == kHistorySize)
            historyIndex = 0;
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

    std::atomic<float> feedback{0.0f}; // gain of the damped signal written back
    std::atomic<float> dampPole{0.5f}; // weight of the previous damping state
    std::atomic<float> dampGain{0.5f}; // weight of the sample read from the buffer
    float dampState = 0.0f;            // output of the damping low-pass
    float lfoPhase = 0.0f;             // 0 <= phase < 0.5
    double lfoRate = 0.0;              // phase step per sample at 44100 Hz and speed 1
    double modDepth = 22.5;            // modulation depth in samples at 44100 Hz
    std::atomic<float> modSpeed{0.1f};
    std::atomic<float> lfoIncrement{0.0f}; // phase step per sample
    float history[kHistorySize] = {};      // ring of past damping outputs
    int32_t historyIndex = 0;              // newest entry in `history`
    float* buffer = nullptr;
    int32_t length = 0;           // 0 makes the comb a pass-through
    int32_t index = 0;            // read and write position in `buffer`
    float tableRate = 44100.0f;   // the rate `delayTable` was built for
    float delayTable[kTableSize]; // modulated delay in samples per LFO position

private:
    // The damped output d samples ago, linearly interpolated between the two entries around it.
    float modulatedHistory(float d) const
    {
        const int32_t n = int32_t(d);
        const float frac = d - float(n);
        int32_t r = historyIndex - n;
        if (r < 0)
            r += kHistorySize;
        int32_t r1 = r - 1;
        if (r1 < 0)
            r1 += kHistorySize;
        return (1.0f - frac) * history[r] + frac * history[r1];
    }
};
