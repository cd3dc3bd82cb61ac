#include "dsp/CModComb.h"

#include "dsp/TwoPi.h"
#include "dsp/ZeroedSamples.h"

#include <algorithm>
#include <cmath>
#include <iterator>

CModComb::CModComb()
{
    buildDelayTable();
}

CModComb::~CModComb()
{
    delete[] buffer;
}

void CModComb::buildDelayTable()
{
    // Half a sine period over the table: the delay starts and ends at 50 samples (at 44.1 kHz)
    // and dips by modDepth in the middle.
    for (int32_t i = 0; i < kTableSize; ++i)
    {
        const float a = (float(i) / kTableScale) * kTwoPi;
        const float s = std::sin(a);
        delayTable[i] = float((50.0 - double(s) * modDepth) * double(tableRate) / 44100.0);
    }
}

bool CModComb::setLength(int32_t n)
{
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

void CModComb::clear()
{
    std::fill_n(buffer, length, 0.0f);
    std::fill(std::begin(history), std::end(history), 0.0f);
}
