#include "dsp/CModComb.h"

#include "dsp/ZeroedSamples.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <iterator>

CModComb::CModComb() : delayTable(acquireDelayTable(modDepth, tableRate)) {}

CModComb::~CModComb()
{
    delete[] buffer;
    releaseDelayTable(delayTable);
}

bool CModComb::setDelayTable(double depth, float rate)
{
    const float* table = acquireDelayTable(depth, rate);
    if (table == nullptr)
        return false;
    // Acquired before the old one goes back, so a table the comb keeps is never rebuilt.
    releaseDelayTable(delayTable);
    delayTable = table;
    modDepth = depth;
    tableRate = rate;
    return true;
}

bool CModComb::setLength(int32_t n)
{
    if (delayTable == nullptr)
        return false;
    float* zeroed = newZeroedSamples(n);
    if (zeroed == nullptr)
        return false;
    adoptBuffer(zeroed, n);
    return true;
}

void CModComb::adoptBuffer(float* zeroed, int32_t n)
{
    delete[] buffer;
    buffer = zeroed;
    index = 0;
    length = n;
    std::fill(std::begin(history), std::end(history), 0.0f);
}

namespace
{
// The value fed back into the buffer for each of n samples of a run, four samples to a
// register: ((1 - frac) * history[r] + frac * history[r1]) * loopGain + x, where d is the
// delay the LFO gave that sample, n and frac its whole and fractional parts and r the entry
// that many samples before the sample's own newest one. Every lane performs the scalar step's
// single-precision operations in the scalar step's order on the scalar step's operands (the
// two entries are read from the ring as the scalar step would find them), so each lane gives
// the scalar bits. `firstNewest` is the position of the newest entry at the run's first sample.
void feedbackInLanes(const float* ring, const float* delays, const float* x, float loopGain,
                     int32_t firstNewest, int32_t n, float* fed)
{
    constexpr int32_t mask = CModComb::kHistoryMask;
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 gain = _mm_set1_ps(loopGain);
    const __m128i maskLanes = _mm_set1_epi32(mask);
    const __m128i ones = _mm_set1_epi32(1);
    const __m128i laneOffsets = _mm_setr_epi32(0, 1, 2, 3);
    int32_t k = 0;
    for (; k + 4 <= n; k += 4)
    {
        const __m128 d = _mm_loadu_ps(delays + k);
        const __m128i whole = _mm_cvttps_epi32(d);
        const __m128 frac = _mm_sub_ps(d, _mm_cvtepi32_ps(whole));
        const __m128i newest = _mm_add_epi32(_mm_set1_epi32(firstNewest + k), laneOffsets);
        const __m128i r = _mm_and_si128(_mm_sub_epi32(newest, whole), maskLanes);
        __m128 recent;
        __m128 older;
        const int32_t r0 = _mm_cvtsi128_si32(r);
        const __m128i sameWhole = _mm_cmpeq_epi32(whole, _mm_shuffle_epi32(whole, 0));
        if (_mm_movemask_epi8(sameWhole) == 0xFFFF && r0 >= 1 && r0 + 3 <= mask)
        {
            // The usual case: the LFO moves the delay by far less than a sample per sample, so
            // the four samples read four neighbouring entries and their four neighbours.
            recent = _mm_loadu_ps(ring + r0);
            older = _mm_loadu_ps(ring + r0 - 1);
        }
        else
        {
            alignas(16) int32_t at[4];
            alignas(16) int32_t before[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(at), r);
            _mm_store_si128(reinterpret_cast<__m128i*>(before),
                            _mm_and_si128(_mm_sub_epi32(r, ones), maskLanes));
            recent = _mm_setr_ps(ring[at[0]], ring[at[1]], ring[at[2]], ring[at[3]]);
            older = _mm_setr_ps(ring[before[0]], ring[before[1]], ring[before[2]], ring[before[3]]);
        }
        const __m128 interpolated =
            _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, frac), recent), _mm_mul_ps(frac, older));
        _mm_storeu_ps(fed + k, _mm_add_ps(_mm_mul_ps(interpolated, gain), _mm_loadu_ps(x + k)));
    }
    for (; k < n; ++k)
    {
        const float d = delays[k];
        const int32_t whole = int32_t(d);
        const float frac = d - float(whole);
        const int32_t r = (firstNewest + k - whole) & mask;
        const int32_t r1 = (r - 1) & mask;
        fed[k] = ((1.0f - frac) * ring[r] + frac * ring[r1]) * loopGain + x[k];
    }
}
} // namespace

// The step in two passes over a run: first, sample by sample, what depends on the sample
// before (the damping low-pass, the history ring, the LFO phase and its table entry), then the
// fed-back values of the whole run in lanes, which go into the buffer where the run read it.
// Each sample gets the steps it gets alone as long as
// - no sample of the run reads a buffer position that an earlier one of the same run wrote:
//   the buffer is at least a run long;
// - every sample reads only history entries that are written when it runs and not yet
//   overwritten: the delay lies between 0 and the ring's size less a run, which a depth
//   within 0..kDelayTableBase and a rate up to the tank's highest ensure.
void CModComb::processAdding(const float* x, float* sum, int32_t n)
{
    if (length == 0)
    {
        for (int32_t k = 0; k < n; ++k)
            sum[k] = sum[k] + x[k];
        return;
    }
    // A run shorter than a few registers' worth gains nothing from the lanes.
    const bool twoPasses = n >= kLanesFrom && n <= kMaxRun && length >= n && modDepth >= 0.0 &&
                           modDepth < kDelayTableBase && tableRate <= kMaxTankSampleRate;
    if (!twoPasses)
    {
        for (int32_t k = 0; k < n; ++k)
            sum[k] = sum[k] + process(x[k]);
        return;
    }

    // As in `process`, once for the run.
    const float pole = dampPole.load(std::memory_order_relaxed);
    const float gain = 1.0f - pole;
    const float increment = lfoIncrement.load(std::memory_order_relaxed);
    const float loopGain = feedback.load(std::memory_order_relaxed);
    const float* const table = delayTable;
    float* const ring = history;
    float* const samples = buffer;
    const int32_t first = index;
    const int32_t firstNewest = historyIndex + 1;
    float state = dampState;
    float phase = lfoPhase;
    float delays[kMaxRun];
    const auto firstPass = [&](int32_t k, float out)
    {
        state = out * gain + state * pole;
        ring[(firstNewest + k) & kHistoryMask] = state;
        phase = phase + increment;
        if (!(phase >= 0.0f && phase < 0.5f))
            phase = 0.0f;
        delays[k] = table[int32_t(phase * kTableScale)];
        sum[k] = sum[k] + out;
    };
    // The run's buffer positions in at most two stretches: up to the end, then from 0.
    const int32_t straight = std::min(n, length - first);
    for (int32_t k = 0; k < straight; ++k)
        firstPass(k, samples[first + k]);
    for (int32_t k = straight; k < n; ++k)
        firstPass(k, samples[k - straight]);
    float fed[kMaxRun];
    feedbackInLanes(ring, delays, x, loopGain, firstNewest, n, fed);
    for (int32_t k = 0; k < straight; ++k)
        samples[first + k] = fed[k];
    for (int32_t k = straight; k < n; ++k)
        samples[k - straight] = fed[k];

    dampState = state;
    lfoPhase = phase;
    historyIndex = (firstNewest + n - 1) & kHistoryMask;
    index = first + n < length ? first + n : first + n - length;
}

void CModComb::clear()
{
    std::fill_n(buffer, length, 0.0f);
    std::fill(std::begin(history), std::end(history), 0.0f);
    // A damping state that is not finite would refill the zeroed loop at once; nothing a step
    // keeps holds such a state or phase, so a valid one stays as it is.
    if (!std::isfinite(dampState))
        dampState = 0.0f;
    if (!(lfoPhase >= 0.0f && lfoPhase < 0.5f))
        lfoPhase = 0.0f;
}
