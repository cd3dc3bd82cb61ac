#pragma once

#include "dsp/TwoPi.h"

#include <atomic>
#include <cmath>
#include <cstdint>

// Amplitude LFO of one side of the late-reverb tank: a rectified half sine, limited to `depth`
// and lifted by `offset`. Its sine is a polynomial, so the step calls no library function. The
// tank sets the atomic settings, from another thread too while `tick` runs; it publishes
// `increment` before `rate` (release), so a tank that sees a new rate (acquire) steps with the
// increment computed for it or a newer one.
class CTankTremolo
{
public:
    // Audio thread; allocates nothing. Advances the LFO by one sample and returns the gain.
    float tick()
    {
        return step(phase, increment.load(std::memory_order_relaxed),
                    depth.load(std::memory_order_relaxed), offset.load(std::memory_order_relaxed));
    }

    // Audio thread; allocates nothing. Multiplies each of n samples by the gain of one tick, in
    // turn: the results of n calls of `tick`, with the settings read once.
    void scale(float* s, int32_t n);

    // Audio thread or exclusive; allocates nothing. For the tank's clear: a phase that `tick`
    // would not keep starts again from 0, a valid one stays where it is.
    void restartIfInvalid()
    {
        if (!isValidPhase(phase))
            phase = 0.0f;
    }

    static bool isValidPhase(float p) { return p >= 0.0f && p < 0.5f; } // false for NaN

    float phase = 0.0f;                      // 0 <= phase < 0.5, audio thread only
    std::atomic<float> rate{0.0f};           // the tank runs the tremolo only while above 0
    std::atomic<float> depth{0.0f};          // upper limit of the rectified sine
    std::atomic<float> offset{1.0f};         // added to the limited sine
    std::atomic<float> increment{0.0f};      // phase step per sample
    std::atomic<float> sampleRate{44100.0f}; // the rate `increment` was computed for

private:
    static float step(float& p, float increment, float limit, float lift)
    {
        advance(p, increment);
        return gainAt(p, limit, lift);
    }

    static void advance(float& p, float increment)
    {
        p = p + increment;
        // The excess over 0.5 is dropped, not carried. A phase below 0 or not a number (a step
        // that a stray rate made negative or NaN) restarts at 0 too: otherwise it would stay so
        // for good and turn every later gain into NaN.
        if (!isValidPhase(p))
            p = 0.0f;
    }

    // The sine of the phase by an odd polynomial, rectified, limited and lifted.
    static float gainAt(float p, float limit, float lift)
    {
        const float t = p * kTwoPi; // [0, pi): one period is half a sine
        const float u = t * t;
        float q = kSine11 * u + kSine9;
        q = q * u - kSine7;
        q = q * u + kSine5;
        q = q * u - kSine3;
        q = q * u + 1.0f;
        const float s = q * t;
        float a = std::fabs(s);
        if (a > limit)
            a = limit;
        return a + lift;
    }

    // The polynomial's coefficients from the 11th power down (their magnitudes: the signs
    // alternate as the step applies them).
    static constexpr float kSine11 = -2.39e-8f;
    static constexpr float kSine9 = 2.7526e-6f;
    static constexpr float kSine7 = 1.98409e-4f;
    static constexpr float kSine5 = 0.008333332f;
    static constexpr float kSine3 = 0.16666667f;
};
