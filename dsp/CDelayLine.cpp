#include "dsp/CDelayLine.h"

#include "dsp/BusyFlag.h"

#include <new>

CDelayLine::CDelayLine() : buffer(new (std::nothrow) float[1]()) {}

CDelayLine::~CDelayLine()
{
    delete[] buffer;
}

bool CDelayLine::setTime(double seconds)
{
    const double samples = double(sampleRate.load(std::memory_order_relaxed)) * seconds;
    // Also rejects NaN: every comparison with it is false.
    if (!(samples >= 0.0 && samples < double(kMaxLength) + 1.0))
        return false;
    uint32_t n = uint32_t(samples);
    if (n == 0)
        n = 1;

    // Allocate and zero before claiming the line: audio keeps running on the old buffer.
    float* fresh = new (std::nothrow) float[n]();
    if (fresh == nullptr)
        return false;

    // A step holds the flag for one sample at most, so this spins only briefly.
    claimBusyFlag(busy);
    float* old = buffer;
    buffer = fresh;
    length = n;
    index = 0;
    time = seconds;
    releaseBusyFlag(busy);

    // Audio can no longer reach the old buffer.
    delete[] old;
    return true;
}
