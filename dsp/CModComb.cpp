#include "dsp/CModComb.h"

#include "dsp/ZeroedSamples.h"

#include <algorithm>
#include <cmath>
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
