#pragma once

#include "BuildInfo.h"

#include <atomic>
#include <cmath>
#include <cstdint>

// Stereo-linked look-ahead peak limiter. Both channels get the same gain, planned from the
// louder one 12 samples ahead of the sample it applies to; the whole output is delayed by
// those 12 samples, which the owner reports to the host as latency.
class CLimiter
{
public:
    static constexpr uint32_t kLookahead = 12;

    // Any thread; allocates the gain queue and the two delays, 12 entries each. If that fails,
    // `isAllocated` answers false and `process` outputs silence.
    CLimiter();
    // Frees the queue and the delays. Never while `process` runs.
    ~CLimiter();
    CLimiter(const CLimiter&) = delete;
    CLimiter& operator=(const CLimiter&) = delete;

    // Any thread; allocates nothing.
    bool isAllocated() const { return delayLeft != nullptr; }

    // Any thread but the audio thread; allocates nothing. Recomputes `releaseCoef` from
    // `releaseMs` and `sampleRate`, which the owner writes first: 2^(-1 / (ms * rate / 1000)),
    // or 0 when releaseMs is not above 0.
    void updateReleaseCoef();

    // Audio thread; allocates nothing. Replaces each sample with its channel's limited output,
    // formed from that channel's input of 12 calls earlier. A sample that is not finite enters
    // as 0, so neither the output nor the limiter's state can turn to NaN or infinity.
    void process(float& left, float& right)
    {
        if (delayLeft == nullptr)
        {
            left = right = 0.0f;
            return;
        }
        const float inLeft = std::isfinite(left) ? left : 0.0f;
        const float inRight = std::isfinite(right) ? right : 0.0f;
        const float dl = delayLeft[writeIndex];
        const float dr = delayRight[writeIndex];
        delayLeft[writeIndex] = inLeft;
        delayRight[writeIndex] = inRight;
        if (++writeIndex == kLookahead)
            writeIndex = 0;

        const float aLeft = std::fabs(inLeft) + 1e-24f;
        const float aRight = std::fabs(inRight) + 1e-24f;
        const float p = aLeft < aRight ? aRight : aLeft;
        const double release = releaseCoef.load(std::memory_order_relaxed);
        // Both sides see the same level from the same start, so their peaks, holds, queues and
        // gains are always equal: followed and planned once, for both.
        followPeak(peakLeft, holdLeft, p, release);
        peakRight = peakLeft;
        holdRight = holdLeft;
        gainLeft = planGain(peakLeft);
        gainRight = gainLeft;

        left = clip(dl * gainLeft * outputGain) * ceiling;
        right = clip(dr * gainRight * outputGain) * ceiling;
    }

    const uint32_t lookahead = kLookahead;
    float gainLeft = 1.0f;  // gain of the current left output sample
    float gainRight = 1.0f; // the same for the right
    // The queue of coming gains of both sides, a ring: entry i of the queue, 0 the gain of the
    // current sample and 11 the newest, is ramp[(rampHead + i) % 12].
    float* ramp = nullptr;
    uint32_t rampHead = 0;
    float* delayLeft = nullptr; // look-ahead delay of the left signal
    float* delayRight = nullptr;
    uint32_t writeIndex = 0; // common position in both delays
    // Factor by which a held peak's excess over the level shrinks per decay step. Written by a
    // rate change on a host thread while audio reads it.
    std::atomic<double> releaseCoef{0.0};
    float releaseMs = 50.0f;      // not read by process
    float sampleRate = 44100.0f;  // not read by process
    const float ceiling = 0.998f; // peak level aimed at, and the final scale of every sample
    // Applied before the hard clip. The i386 build uses the value one unit in the last place
    // lower; each build's renders are pinned with its own value (tests/audio/RenderChecksumTest).
    const float outputGain = kBuildIsX32 ? 0.992004f : 0.99200404f;
    float peakLeft = 0.0f; // held peak of the linked level that drives the left gain
    float peakRight = 0.0f;
    float holdLeft = 0.0f; // samples since the left peak was last raised or decayed
    float holdRight = 0.0f;

private:
    static_assert(std::atomic<double>::is_always_lock_free, "the audio thread must not lock");

    // A raised peak holds for kLookahead calls, then its excess over p shrinks by `release`
    // once every kLookahead + 1 calls while the level stays below it.
    void followPeak(float& peak, float& hold, float p, double release) const
    {
        if (p >= peak)
        {
            peak = p;
            hold = 0.0f;
        }
        else if (hold >= float(kLookahead))
        {
            hold = 0.0f;
            peak = float(double(p) + double(peak - p) * release);
        }
        else
        {
            hold = hold + 1.0f;
        }
    }

    // Queues the gain for `peak`; a target below the queued one replans the queue as a straight
    // line from the current gain. Returns the gain of the current sample.
    float planGain(float peak)
    {
        // The queue moves on by one: the slot of the gain just used becomes the newest entry,
        // written below once the older entries are planned.
        rampHead = rampHead + 1 == kLookahead ? 0 : rampHead + 1;
        const uint32_t newest = rampHead == 0 ? kLookahead - 1 : rampHead - 1;
        const uint32_t previous = newest == 0 ? kLookahead - 1 : newest - 1;
        const float current = ramp[rampHead];
        const float target = peak > ceiling ? ceiling / peak : 1.0f;
        if (ramp[previous] > target)
        {
            const float step = (target - current) / float(kLookahead - 1);
            uint32_t slot = rampHead;
            for (uint32_t i = 1; i + 1 < kLookahead; ++i)
            {
                slot = slot + 1 == kLookahead ? 0 : slot + 1;
                ramp[slot] = float(i) * step + current;
            }
        }
        ramp[newest] = target;
        return current;
    }

    static float clip(float x) { return x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x); }
};
