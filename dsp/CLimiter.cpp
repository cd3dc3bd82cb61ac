#include "dsp/CLimiter.h"

#include <algorithm>
#include <new>

CLimiter::CLimiter()
{
    float* queue = new (std::nothrow) float[kLookahead];
    float* delays[2] = {new (std::nothrow) float[kLookahead](),
                        new (std::nothrow) float[kLookahead]()};
    if (queue && delays[0] && delays[1])
    {
        std::fill_n(queue, kLookahead, 1.0f);
        ramp = queue;
        delayLeft = delays[0];
        delayRight = delays[1];
    }
    else
    {
        // All or nothing: a limiter with some arrays missing would be a trap for `process`.
        for (float* p : {queue, delays[0], delays[1]})
            delete[] p;
    }
    updateReleaseCoef();
}

CLimiter::~CLimiter()
{
    delete[] ramp;
    delete[] delayLeft;
    delete[] delayRight;
}

void CLimiter::updateReleaseCoef()
{
    double coef = 0.0;
    if (releaseMs > 0.0f)
    {
        const float msTimesRate = releaseMs * sampleRate; // single precision on purpose
        coef = std::pow(2.0, -1.0 / (double(msTimesRate) * 0.001));
    }
    releaseCoef.store(coef, std::memory_order_relaxed);
}
