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

// The step on locals: state, positions and settings are loaded once, run over the n samples and
// stored back, so none of them is reloaded after each store into the buffer or the history.
// output(k, out) receives output k.
template <class Output> inline void CModComb::run(const float* x, int32_t n, Output output)
{
    // The weight of the new sample is formed from the pole read here, as the owner forms
    // `dampGain`, rather than read beside it: the two are written one after the other, and a
    // host may change them faster than a run. A new pole near 1 with the old gain would make
    // the damping an integrator that drives the loop to infinity.
    const float pole = dampPole.load(std::memory_order_relaxed);
    const float gain = 1.0f - pole;
    const float increment = lfoIncrement.load(std::memory_order_relaxed);
    const float loopGain = feedback.load(std::memory_order_relaxed);
    const float* const table = delayTable;
    float* const ring = history;
    float* const samples = buffer;
    const int32_t size = length;
    float state = dampState;
    float phase = lfoPhase;
    int32_t newest = historyIndex;
    int32_t at = index;
    for (int32_t k = 0; k < n; ++k)
    {
        const float out = samples[at];
        state = out * gain + state * pole;
        newest = (newest + 1) & kHistoryMask;
        ring[newest] = state;
        phase = phase + increment;
        // The excess over 0.5 is dropped, not carried. A phase below 0 or not a number (from
        // an increment a stray setting made negative or NaN) would index outside the table: it
        // restarts at 0 too, so the LFO stands still.
        if (!(phase >= 0.0f && phase < 0.5f))
            phase = 0.0f;
        // The damped output d samples ago, linearly interpolated between the entries around it.
        const float d = table[int32_t(phase * kTableScale)];
        const int32_t whole = int32_t(d);
        const float frac = d - float(whole);
        const int32_t r = (newest - whole) & kHistoryMask;
        const int32_t r1 = (r - 1) & kHistoryMask;
        samples[at] = ((1.0f - frac) * ring[r] + frac * ring[r1]) * loopGain + x[k];
        if (++at == size)
            at = 0;
        output(k, out);
    }
    dampState = state;
    lfoPhase = phase;
    historyIndex = newest;
    index = at;
}

float CModComb::process(float x)
{
    if (length == 0)
        return x;
    float out;
    run(&x, 1, [&out](int32_t, float y) { out = y; });
    return out;
}

void CModComb::processAdding(const float* x, float* sum, int32_t n)
{
    if (length == 0)
    {
        for (int32_t k = 0; k < n; ++k)
            sum[k] = sum[k] + x[k];
        return;
    }
    run(x, n, [sum](int32_t k, float out) { sum[k] = sum[k] + out; });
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
