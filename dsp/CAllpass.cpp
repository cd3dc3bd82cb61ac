#include "dsp/CAllpass.h"

#include <algorithm>
#include <new>

CAllpass::~CAllpass()
{
    delete[] buffer;
}

bool CAllpass::setLength(int32_t n)
{
    if (n < 0)
        return false;
    float* zeroed = new (std::nothrow) float[n]();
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
