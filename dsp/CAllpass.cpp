#include "dsp/CAllpass.h"

#include "dsp/ZeroedSamples.h"

#include <algorithm>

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
