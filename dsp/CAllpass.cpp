#include "dsp/CAllpass.h"

#include "dsp/ZeroedSamples.h"

#include <algorithm>
#include <emmintrin.h>

namespace
{
// n samples through n consecutive buffer positions, four samples to a register: y = b - g * x,
// then g * y + x back into the buffer. Every position is read before it is written and read by
// one sample only, so the samples do not depend on one another, and every lane performs the
// scalar step's single-precision operations in its order: each gives the scalar bits.
void allpassInLanes(float* samples, float* s, int32_t n, float g)
{
    const __m128 gain = _mm_set1_ps(g);
    int32_t k = 0;
    for (; k + 4 <= n; k += 4)
    {
        const __m128 x = _mm_loadu_ps(s + k);
        const __m128 y = _mm_sub_ps(_mm_loadu_ps(samples + k), _mm_mul_ps(gain, x));
        _mm_storeu_ps(samples + k, _mm_add_ps(_mm_mul_ps(gain, y), x));
        _mm_storeu_ps(s + k, y);
    }
    for (; k < n; ++k)
    {
        const float x = s[k];
        const float y = samples[k] - g * x;
        samples[k] = g * y + x;
        s[k] = y;
    }
}
} // namespace

void CAllpass::processInPlace(float* s, int32_t n)
{
    if (length == 0)
        return;
    const float g = feedback.load(std::memory_order_relaxed);
    // In stretches that end at the buffer's end, so that no stretch is longer than the buffer.
    while (n > 0)
    {
        const int32_t stretch = std::min(n, length - index);
        allpassInLanes(buffer + index, s, stretch, g);
        index += stretch;
        if (index == length)
            index = 0;
        s += stretch;
        n -= stretch;
    }
}

CAllpass::~CAllpass()
{
    delete[] buffer;
}

bool CAllpass::setLength(int32_t n)
{
    float* zeroed = newZeroedSamples(n);
    if (zeroed == nullptr)
        return false;
    adoptBuffer(zeroed, n);
    return true;
}

void CAllpass::adoptBuffer(float* zeroed, int32_t n)
{
    delete[] buffer;
    buffer = zeroed;
    index = 0;
    length = n;
}

void CAllpass::clear()
{
    std::fill_n(buffer, length, 0.0f);
}
