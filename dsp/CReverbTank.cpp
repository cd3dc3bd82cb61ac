#include "dsp/CReverbTank.h"

#include "dsp/SharedDelayTables.h"
#include "dsp/ZeroedSamples.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTuningRate = 44100.0f; // the rate the tuning tables are given for

bool isUsableRate(float rate)
{
    return rate > 0.0f && rate <= CReverbTank::kMaxSampleRate; // false for NaN too
}

// Each length in single precision, left to right, truncated toward zero.
int32_t leftCombLength(int i, float size, float rate)
{
    return int32_t(float(kCombTuning[i]) * size * rate / kTuningRate);
}

int32_t rightCombLength(int i, float size, float rate)
{
    return int32_t((float(kCombTuning[i]) * size + kRightCombSpread) * rate / kTuningRate);
}

int32_t leftAllpassLength(int i, float rate)
{
    return int32_t(float(kAllpassTuning[i] + kLeftAllpassSpread) * rate / kTuningRate);
}

int32_t rightAllpassLength(int i, float rate)
{
    return int32_t(float(kAllpassTuning[i]) * rate / kTuningRate);
}

int32_t rescaledLength(int32_t length, float rate, float oldRate)
{
    return int32_t(float(length) * rate / oldRate);
}

// A comb whose table could not be had, now or when it was built, gets no buffer: it passes its
// input through, and the tank reports itself incomplete.
void setUpComb(CModComb& comb, int side, int i, float tableRate, int32_t length)
{
    comb.lfoRate = double(kCombLfoRates[side][i]);
    if (comb.delayTable != nullptr && comb.setDelayTable(kCombModDepths[side][i], tableRate))
        comb.setLength(length);
}

// References to the delay tables of a new rate, one per comb, taken before anything changes:
// once all are held the combs can move to them without allocating, and a table that cannot
// be had stops the retune while the tank is still whole. Handed back when it goes, by which
// time the combs hold their own.
class CPinnedTables
{
public:
    CPinnedTables(const CModComb (&left)[kTankCombs], const CModComb (&right)[kTankCombs],
                  float tableRate)
    {
        for (int k = 0; k < 2 * kTankCombs && complete; ++k)
        {
            const CModComb& comb = k % 2 == 0 ? left[k / 2] : right[k / 2];
            tables[k] = acquireDelayTable(comb.modDepth, tableRate);
            complete = tables[k] != nullptr;
        }
    }
    ~CPinnedTables()
    {
        for (const float* table : tables)
            releaseDelayTable(table);
    }
    CPinnedTables(const CPinnedTables&) = delete;
    CPinnedTables& operator=(const CPinnedTables&) = delete;

    bool complete = true;

private:
    const float* tables[2 * kTankCombs] = {};
};

// x within 0..1; NaN gives 0.
float unitRange(float x)
{
    return x > 1.0f ? 1.0f : (x >= 0.0f ? x : 0.0f);
}
} // namespace

CReverbTank::CReverbTank(float rate, float size)
    : sizeFactor(size), sampleRate(isUsableRate(rate) ? rate : kTuningRate)
{
    // Below 44.1 kHz the tables stay at their 44.1 kHz sweep.
    const float tableRate = sampleRate >= kTuningRate ? sampleRate : kTuningRate;
    for (int i = 0; i < kTankCombs; ++i)
    {
        setUpComb(combsLeft[i], 0, i, tableRate, leftCombLength(i, sizeFactor, sampleRate));
        setUpComb(combsRight[i], 1, i, tableRate, rightCombLength(i, sizeFactor, sampleRate));
    }
    for (int i = 0; i < kTankAllpasses; ++i)
    {
        allpassesRight[i].setLength(rightAllpassLength(i, sampleRate));
        allpassesLeft[i].setLength(leftAllpassLength(i, sampleRate));
        allpassesLeft[i].feedback.store(kAllpassFeedback, std::memory_order_relaxed);
        allpassesRight[i].feedback.store(kAllpassFeedback, std::memory_order_relaxed);
    }

    decay.store(kStartDecay, std::memory_order_relaxed);
    decayScaled.store(shapedDecay(kStartDecay), std::memory_order_relaxed);
    damping.store(kStartDamping, std::memory_order_relaxed);
    update();
    setModSpeed(kStartModSpeed);

    for (CTankTremolo* tremolo : {&tremoloLeft, &tremoloRight})
    {
        tremolo->phase = 0.0f;
        tremolo->sampleRate.store(kTuningRate, std::memory_order_relaxed);
    }
    setTremoloRate(0.0f);
    setTremoloDepth(0.0f);
    clear();
}

bool CReverbTank::isAllocated() const
{
    // A comb gets its buffer only once it has its table.
    for (int i = 0; i < kTankCombs; ++i)
        if (combsLeft[i].buffer == nullptr || combsRight[i].buffer == nullptr)
            return false;
    for (int i = 0; i < kTankAllpasses; ++i)
        if (allpassesLeft[i].buffer == nullptr || allpassesRight[i].buffer == nullptr)
            return false;
    return true;
}

bool CReverbTank::setSampleRate(float rate)
{
    if (rate == sampleRate)
        return true;
    if (!isUsableRate(rate))
        return false;

    // Every new table and buffer first: if one is refused, the tank stays wholly at its old
    // rate. Below 44.1 kHz the tables keep the sweep they have.
    const float tableRate = rate >= kTuningRate ? rate : combsLeft[0].tableRate;
    const CPinnedTables pinned(combsLeft, combsRight, tableRate);
    if (!pinned.complete)
        return false;
    constexpr int kBlocks = 2 * kTankCombs + 2 * kTankAllpasses;
    float* fresh[kBlocks] = {};
    int32_t lengths[kBlocks] = {};
    for (int i = 0; i < kTankCombs; ++i)
    {
        lengths[2 * i] = rescaledLength(combsLeft[i].length, rate, sampleRate);
        lengths[2 * i + 1] = rescaledLength(combsRight[i].length, rate, sampleRate);
    }
    for (int i = 0; i < kTankAllpasses; ++i)
    {
        lengths[2 * kTankCombs + 2 * i] = rescaledLength(allpassesLeft[i].length, rate, sampleRate);
        lengths[2 * kTankCombs + 2 * i + 1] =
            rescaledLength(allpassesRight[i].length, rate, sampleRate);
    }
    for (int k = 0; k < kBlocks; ++k)
    {
        fresh[k] = newZeroedSamples(lengths[k]);
        if (fresh[k] == nullptr)
        {
            for (int j = 0; j < k; ++j)
                delete[] fresh[j];
            return false;
        }
    }

    for (int i = 0; i < kTankCombs; ++i)
    {
        combsLeft[i].adoptBuffer(fresh[2 * i], lengths[2 * i]);
        combsRight[i].adoptBuffer(fresh[2 * i + 1], lengths[2 * i + 1]);
    }
    for (int i = 0; i < kTankAllpasses; ++i)
    {
        const int k = 2 * kTankCombs + 2 * i;
        allpassesLeft[i].adoptBuffer(fresh[k], lengths[k]);
        allpassesRight[i].adoptBuffer(fresh[k + 1], lengths[k + 1]);
    }
    // Cannot fail: the pinned references keep every table alive.
    for (int i = 0; i < kTankCombs; ++i)
    {
        combsLeft[i].setDelayTable(combsLeft[i].modDepth, tableRate);
        combsRight[i].setDelayTable(combsRight[i].modDepth, tableRate);
    }
    sampleRate = rate;
    setTremoloRate(tremoloRate.load(std::memory_order_relaxed));
    setModSpeed(modSpeed.load(std::memory_order_relaxed));
    clear();
    return true;
}

void CReverbTank::processRuns(const float* inLeft, const float* inRight, float* outLeft,
                              float* outRight, int32_t n)
{
    for (int32_t start = 0; start < n; start += kRunLength)
    {
        const int32_t run = std::min(kRunLength, n - start);
        if (run < CModComb::kLanesFrom)
        {
            processEachSample(inLeft + start, inRight + start, outLeft + start, outRight + start,
                              run);
            continue;
        }
        processSide(combsLeft, tremoloLeft, allpassesLeft, inLeft + start, outLeft + start, run);
        processSide(combsRight, tremoloRight, allpassesRight, inRight + start, outRight + start,
                    run);
    }
}

void CReverbTank::processSide(CModComb (&combs)[kTankCombs], CTankTremolo& tremolo,
                              CAllpass (&allpasses)[kTankAllpasses], const float* x, float* out,
                              int32_t n)
{
    float v[kRunLength];
    const float gain = inputGain.load(std::memory_order_relaxed);
    for (int32_t k = 0; k < n; ++k)
    {
        v[k] = x[k] * gain;
        out[k] = 0.0f;
    }
    for (CModComb& comb : combs)
        comb.processAdding(v, out, n);
    if (tremolo.rate.load(std::memory_order_acquire) > 0.0f)
        tremolo.scale(out, n);
    for (CAllpass& allpass : allpasses)
        allpass.processInPlace(out, n);
}

void CReverbTank::clear()
{
    for (int i = 0; i < kTankCombs; ++i)
    {
        combsLeft[i].clear();
        combsRight[i].clear();
    }
    for (int i = 0; i < kTankAllpasses; ++i)
    {
        allpassesLeft[i].clear();
        allpassesRight[i].clear();
    }
    tremoloLeft.restartIfInvalid();
    tremoloRight.restartIfInvalid();
}

void CReverbTank::update()
{
    inputGain.store(kTankInputGain, std::memory_order_relaxed);
    const float feedback = sizeFactor * decayScaled.load(std::memory_order_relaxed);
    // Outside 0..1 the damping low-pass gains above 1 at some frequency and the loop diverges.
    const float pole = unitRange(damping.load(std::memory_order_relaxed));
    const float gain = 1.0f - pole;
    for (int i = 0; i < kTankCombs; ++i)
    {
        for (CModComb* comb : {&combsLeft[i], &combsRight[i]})
        {
            comb->feedback.store(feedback, std::memory_order_relaxed);
            comb->dampPole.store(pole, std::memory_order_relaxed);
            comb->dampGain.store(gain, std::memory_order_relaxed);
        }
    }
}

float CReverbTank::shapedDecay(float x) const
{
    // Only the two largest rooms bend the decay curve toward long tails.
    float y = x;
    if (sizeFactor > kLongestTailSize)
        y = std::pow(x, kLongestTailPower);
    else if (sizeFactor > kLongTailSize)
        y = std::pow(x, kLongTailPower);
    return y * kDecaySpan + kDecayFloor;
}

void CReverbTank::setDecay(float x)
{
    // Above 1 the combs' feedback passes 1 in the larger rooms, below 0 the shaped decay of
    // the two largest is NaN.
    x = unitRange(x);
    decay.store(x, std::memory_order_relaxed);
    decayScaled.store(shapedDecay(x), std::memory_order_relaxed);
    update();
}

void CReverbTank::setModSpeed(float x)
{
    const float ratio = kTuningRate / sampleRate;
    for (int i = 0; i < kTankCombs; ++i)
    {
        for (CModComb* comb : {&combsLeft[i], &combsRight[i]})
        {
            comb->modSpeed.store(x, std::memory_order_relaxed);
            comb->lfoIncrement.store(float(double(ratio) * comb->lfoRate * double(x)),
                                     std::memory_order_relaxed);
        }
    }
    modSpeed.store(x, std::memory_order_relaxed);
}

void CReverbTank::setTremoloRate(float x)
{
    for (CTankTremolo* tremolo : {&tremoloLeft, &tremoloRight})
    {
        if (sampleRate > 0.0f)
            tremolo->sampleRate.store(sampleRate, std::memory_order_relaxed);
        const float rate = tremolo->sampleRate.load(std::memory_order_relaxed);
        // The step first: the rate switches the tremolo on, and a tremolo switched on by a new
        // rate must not step with the one before it, which a stray value may have made NaN.
        tremolo->increment.store((x + kTremoloRateOffset) * kTremoloStepPerRate * kTuningRate /
                                     rate,
                                 std::memory_order_relaxed);
        tremolo->rate.store(x, std::memory_order_release);
    }
    tremoloRate.store(x, std::memory_order_relaxed);
}

void CReverbTank::setTremoloDepth(float d)
{
    // Within 0..1 the gain stays within 0..1; a larger depth would multiply the comb sum by
    // up to 1 - d before the allpasses.
    d = unitRange(d);
    for (CTankTremolo* tremolo : {&tremoloLeft, &tremoloRight})
    {
        tremolo->depth.store(d, std::memory_order_relaxed);
        tremolo->offset.store(1.0f - d, std::memory_order_relaxed);
    }
    tremoloDepth.store(d, std::memory_order_relaxed);
}
