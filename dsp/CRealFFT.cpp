#include "dsp/CRealFFT.h"

#include <algorithm>
#include <cmath>
#include <new>

CRealFFT::CRealFFT(double rangeDb)
{
    frameSize = kPoints;
    bins = kBins;
    length = kPoints;
    bits = int32_t(std::floor(std::log(float(kPoints)) / std::log(2.0f) + 0.5f));

    bitReverse = new (std::nothrow) int32_t[kPoints];
    if (bitReverse != nullptr)
    {
        // Count upward in reversed bit order: toggle the top bit, carrying downward.
        int32_t reversed = 0;
        for (int32_t i = 0; i < kPoints; ++i)
        {
            bitReverse[i] = reversed;
            int32_t bit = kPoints >> 1;
            while ((reversed & bit) != 0)
            {
                reversed ^= bit;
                bit >>= 1;
            }
            reversed |= bit;
        }
    }
    cosTable = new (std::nothrow) float[kPoints / 2 - 4];
    if (cosTable != nullptr)
        buildCosTable();
    sqrtHalf = std::sqrt(2.0f) * 0.5f;
    scratch = new (std::nothrow) float[kPoints];
    dbScale = float(2.0 / rangeDb);
    const float fullScaleDb = 20.0f * std::log10(float(frameSize) * 0.25f);
    dbOffset = float(rangeDb * 0.5 - double(fullScaleDb));
    spectrum = new (std::nothrow) float[kPoints];

    if (!bitReverse || !cosTable || !scratch || !spectrum)
    {
        // All or nothing, so that one test of `spectrum` tells whether the passes can run.
        delete[] bitReverse;
        delete[] cosTable;
        delete[] scratch;
        delete[] spectrum;
        bitReverse = nullptr;
        cosTable = nullptr;
        scratch = nullptr;
        spectrum = nullptr;
    }
}

CRealFFT::~CRealFFT()
{
    delete[] scratch;
    delete[] bitReverse;
    delete[] cosTable;
    delete[] spectrum;
}

void CRealFFT::buildCosTable()
{
    const double pi = double(std::atan(1.0f) * 4.0f);
    for (int32_t p = 3; p < bits; ++p)
    {
        const int32_t n = 1 << p;
        const int32_t h = n / 2;
        for (int32_t i = 0; i < h; ++i)
            cosTable[h - 4 + i] = float(std::cos(double(i) * pi / double(n)));
    }
}

// Stages 1 and 2 from the bit-reversed input, then stage 3, into `out` and scratch.
void CRealFFT::firstPasses(float* out, const float* x) const
{
    for (int32_t q = 0; q < kPoints; q += 4)
    {
        const float a = x[bitReverse[q]];
        const float b = x[bitReverse[q + 1]];
        const float c = x[bitReverse[q + 2]];
        const float d = x[bitReverse[q + 3]];
        out[q] = (a + b) + (c + d);
        out[q + 1] = a - b;
        out[q + 2] = (a + b) - (c + d);
        out[q + 3] = c - d;
    }
    const float* s = out;
    float* o = scratch;
    for (int32_t q = 0; q < kPoints; q += 8)
    {
        o[q] = s[q] + s[q + 4];
        o[q + 4] = s[q] - s[q + 4];
        o[q + 2] = s[q + 2];
        o[q + 6] = s[q + 6];
        const float v = (s[q + 5] - s[q + 7]) * sqrtHalf;
        o[q + 1] = s[q + 1] + v;
        o[q + 3] = s[q + 1] - v;
        const float w = (s[q + 5] + s[q + 7]) * sqrtHalf;
        o[q + 5] = w + s[q + 3];
        o[q + 7] = w - s[q + 3];
    }
}

// One later stage: blocks of 2n, each combining two halves of n with the twiddles of `cosBlock`
// (cos(i pi / n) for i = 0..n/2 - 1; read from the far end it gives the sines).
void CRealFFT::pass(float* o, const float* s, const float* cosBlock, int32_t n)
{
    const int32_t h = n / 2;
    for (int32_t q = 0; q < kPoints; q += 2 * n)
    {
        const float* s1 = s + q;
        const float* s2 = s + q + n;
        float* d1 = o + q;
        float* d2 = o + q + n;
        d1[0] = s1[0] + s2[0];
        d2[0] = s1[0] - s2[0];
        d1[h] = s1[h];
        d2[h] = s2[h];
        for (int32_t i = 1; i < h; ++i)
        {
            const float c = cosBlock[i];
            const float sn = cosBlock[h - i];
            const float v = s2[i] * c - s2[h + i] * sn;
            d1[i] = s1[i] + v;
            d1[n - i] = s1[i] - v;
            const float w = s2[i] * sn + s2[h + i] * c;
            d2[i] = w + s1[h + i];
            d2[n - i] = w - s1[h + i];
        }
    }
}

void CRealFFT::forward(float* out, const float* in)
{
    if (!isAllocated())
    {
        std::fill_n(out, kPoints, 0.0f);
        return;
    }
    firstPasses(out, in);
    // Passes 3..9 alternate: scratch -> out, out -> scratch, ..., ending in `out`.
    float* from = scratch;
    float* to = out;
    for (int32_t p = 3; p < bits; ++p)
    {
        const int32_t n = 1 << p;
        pass(to, from, cosTable + (n / 2 - 4), n);
        std::swap(from, to);
    }
}

// 20 log10(m) from the first three terms of ln m = 2 (y + y^3/3 + y^5/5 + ...), y = (m-1)/(m+1):
// close to the logarithm near m = 1, flattening toward +-26.64 dB far from it.
float CRealFFT::level(float m) const
{
    const float y = (m - 1.0f) / (m + 1.0f);
    const float y2 = y * y;
    const float y4 = y2 * y2;
    const float db = ((y4 * 0.2f + (y2 * 0.3333333f + 1.0f)) * (y * 2.0f)) * 0.43429452f * 20.0f;
    return (db + dbOffset) * dbScale;
}

void CRealFFT::getSpectrumDb(float* dbOut, const float* timeIn)
{
    if (!isAllocated())
    {
        std::fill_n(dbOut, kBins, level(0.0f));
        return;
    }
    forward(spectrum, timeIn);
    for (int32_t i = 0; i < kBins; ++i)
    {
        const float re = spectrum[i];
        const float im = i == 0 ? 0.0f : spectrum[kBins + i]; // bin 0 has no imaginary part
        dbOut[i] = level(std::sqrt(im * im + re * re));
    }
}
