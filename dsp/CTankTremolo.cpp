#include "dsp/CTankTremolo.h"

#include <algorithm>
#include <emmintrin.h>

namespace
{
// Ticks taken at once: long enough for the lanes, short enough for the stack.
constexpr int32_t kChunk = 64;
} // namespace

// The phases of a chunk tick by tick, since each follows from the one before; then the gains
// from those phases four to a register. Every lane performs `gainAt`'s single-precision
// operations in its order: the absolute value clears the sign bit, as fabs does, and
// min(limit, a) is `a > limit ? limit : a`, NaN included, so each lane gives the scalar bits.
void CTankTremolo::scale(float* s, int32_t n)
{
    const float step = increment.load(std::memory_order_relaxed);
    const float limit = depth.load(std::memory_order_relaxed);
    const float lift = offset.load(std::memory_order_relaxed);
    const __m128 twoPi = _mm_set1_ps(kTwoPi);
    const __m128 limits = _mm_set1_ps(limit);
    const __m128 lifts = _mm_set1_ps(lift);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    float p = phase;
    float phases[kChunk];
    for (int32_t start = 0; start < n; start += kChunk)
    {
        const int32_t count = std::min(kChunk, n - start);
        for (int32_t k = 0; k < count; ++k)
        {
            advance(p, step);
            phases[k] = p;
        }
        float* const out = s + start;
        int32_t k = 0;
        for (; k + 4 <= count; k += 4)
        {
            const __m128 t = _mm_mul_ps(_mm_loadu_ps(phases + k), twoPi);
            const __m128 u = _mm_mul_ps(t, t);
            __m128 q = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(kSine11), u), _mm_set1_ps(kSine9));
            q = _mm_sub_ps(_mm_mul_ps(q, u), _mm_set1_ps(kSine7));
            q = _mm_add_ps(_mm_mul_ps(q, u), _mm_set1_ps(kSine5));
            q = _mm_sub_ps(_mm_mul_ps(q, u), _mm_set1_ps(kSine3));
            q = _mm_add_ps(_mm_mul_ps(q, u), _mm_set1_ps(1.0f));
            const __m128 a = _mm_and_ps(_mm_mul_ps(q, t), magnitude);
            const __m128 gain = _mm_add_ps(_mm_min_ps(limits, a), lifts);
            _mm_storeu_ps(out + k, _mm_mul_ps(_mm_loadu_ps(out + k), gain));
        }
        for (; k < count; ++k)
            out[k] = out[k] * gainAt(phases[k], limit, lift);
    }
    phase = p;
}
