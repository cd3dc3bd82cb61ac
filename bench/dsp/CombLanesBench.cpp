// The tank's sixteen comb steps run side by side in SSE2 lanes, against the scalar steps that
// the tank runs, in ns per stereo sample ("per_sample").
//
// The engine keeps the scalar steps: on the x86-64 machines we build and test on, the lanes
// come out slower. Each lane still has to load its own buffer sample, table entry, two history
// entries and four settings, and gathering those into registers and the positions back out
// costs more than the arithmetic the lanes share; the sixteen scalar chains, independent of one
// another, already keep the core busy. This prototype is the most favourable layout found (the
// running state of four combs side by side, one history position for the four) and stays here
// so that the comparison can be made again on another CPU. Its "identical" counter is 1 when
// its output matched the scalar steps' bit for bit over 20000 stereo samples.

#include "dsp/CReverbTank.h"

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <vector>

namespace
{
constexpr int kBlock = 4096;
constexpr int kCheckSamples = 20000;

// Four combs of a tank side by side: lane k is combs[k]. The running state is copied out of
// the combs once and lives here from then on; buffers, tables and settings stay the combs'.
struct CCombQuad
{
    alignas(16) float dampState[4];
    alignas(16) float lfoPhase[4];
    alignas(16) int32_t index[4];
    int32_t historyIndex;
    CModComb* combs[4];
    alignas(16) float history[CModComb::kHistorySize][4];

    void takeStateOf(CModComb* const (&from)[4])
    {
        historyIndex = from[0]->historyIndex;
        for (int k = 0; k < 4; ++k)
        {
            combs[k] = from[k];
            dampState[k] = from[k]->dampState;
            lfoPhase[k] = from[k]->lfoPhase;
            index[k] = from[k]->index;
            for (int32_t i = 0; i < CModComb::kHistorySize; ++i)
                history[i][k] = from[k]->history[i];
        }
    }
};

inline __m128 gather(float a, float b, float c, float d)
{
    return _mm_movelh_ps(_mm_unpacklo_ps(_mm_set_ss(a), _mm_set_ss(b)),
                         _mm_unpacklo_ps(_mm_set_ss(c), _mm_set_ss(d)));
}

// CModComb::process in four lanes, operation by operation and operand by operand.
__attribute__((always_inline)) inline __m128 stepQuad(CCombQuad& q, __m128 x)
{
    constexpr std::memory_order relaxed = std::memory_order_relaxed;
    CModComb& c0 = *q.combs[0];
    CModComb& c1 = *q.combs[1];
    CModComb& c2 = *q.combs[2];
    CModComb& c3 = *q.combs[3];
    const int32_t* index = q.index;
    const __m128 out =
        gather(c0.buffer[index[0]], c1.buffer[index[1]], c2.buffer[index[2]], c3.buffer[index[3]]);
    const __m128 pole = gather(c0.dampPole.load(relaxed), c1.dampPole.load(relaxed),
                               c2.dampPole.load(relaxed), c3.dampPole.load(relaxed));
    // std::min(gain, 1 - pole) is (1 - pole < gain ? 1 - pole : gain), which minps gives with
    // 1 - pole first, NaN included.
    const __m128 gain = _mm_min_ps(_mm_sub_ps(_mm_set1_ps(1.0f), pole),
                                   gather(c0.dampGain.load(relaxed), c1.dampGain.load(relaxed),
                                          c2.dampGain.load(relaxed), c3.dampGain.load(relaxed)));
    const __m128 damp =
        _mm_add_ps(_mm_mul_ps(out, gain), _mm_mul_ps(_mm_load_ps(q.dampState), pole));
    _mm_store_ps(q.dampState, damp);
    const int32_t newest = (q.historyIndex + 1) & CModComb::kHistoryMask;
    q.historyIndex = newest;
    _mm_store_ps(q.history[newest], damp);

    const __m128 increment = gather(c0.lfoIncrement.load(relaxed), c1.lfoIncrement.load(relaxed),
                                    c2.lfoIncrement.load(relaxed), c3.lfoIncrement.load(relaxed));
    __m128 phase = _mm_add_ps(_mm_load_ps(q.lfoPhase), increment);
    phase = _mm_and_ps(
        _mm_and_ps(_mm_cmpge_ps(phase, _mm_setzero_ps()), _mm_cmplt_ps(phase, _mm_set1_ps(0.5f))),
        phase);
    _mm_store_ps(q.lfoPhase, phase);
    alignas(16) int32_t slot[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(slot),
                    _mm_cvttps_epi32(_mm_mul_ps(phase, _mm_set1_ps(CModComb::kTableScale))));
    const __m128 delay = gather(c0.delayTable[slot[0]], c1.delayTable[slot[1]],
                                c2.delayTable[slot[2]], c3.delayTable[slot[3]]);
    const __m128i whole = _mm_cvttps_epi32(delay);
    const __m128 frac = _mm_sub_ps(delay, _mm_cvtepi32_ps(whole));
    const __m128i mask = _mm_set1_epi32(CModComb::kHistoryMask);
    const __m128i at = _mm_and_si128(_mm_sub_epi32(_mm_set1_epi32(newest), whole), mask);
    alignas(16) int32_t r[4];
    alignas(16) int32_t r1[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(r), at);
    _mm_store_si128(reinterpret_cast<__m128i*>(r1),
                    _mm_and_si128(_mm_sub_epi32(at, _mm_set1_epi32(1)), mask));
    const __m128 recent =
        gather(q.history[r[0]][0], q.history[r[1]][1], q.history[r[2]][2], q.history[r[3]][3]);
    const __m128 older =
        gather(q.history[r1[0]][0], q.history[r1[1]][1], q.history[r1[2]][2], q.history[r1[3]][3]);
    const __m128 feedback = gather(c0.feedback.load(relaxed), c1.feedback.load(relaxed),
                                   c2.feedback.load(relaxed), c3.feedback.load(relaxed));
    const __m128 interpolated = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1.0f), frac), recent),
                                           _mm_mul_ps(frac, older));
    alignas(16) float fed[4];
    _mm_store_ps(fed, _mm_add_ps(_mm_mul_ps(interpolated, feedback), x));
    for (int k = 0; k < 4; ++k)
    {
        q.combs[k]->buffer[index[k]] = fed[k];
        if (++q.index[k] == q.combs[k]->length)
            q.index[k] = 0;
    }
    return out;
}

// A tank's combs, four quads: left comb 2g, right comb 2g, left comb 2g + 1, right comb 2g + 1.
class CCombLanes
{
public:
    explicit CCombLanes(CReverbTank& tank) : quads(new CCombQuad[kTankCombs / 2])
    {
        for (int g = 0; g < kTankCombs / 2; ++g)
        {
            CModComb* const group[4] = {&tank.combsLeft[2 * g], &tank.combsRight[2 * g],
                                        &tank.combsLeft[2 * g + 1], &tank.combsRight[2 * g + 1]};
            quads[g].takeStateOf(group);
        }
    }

    // Each side's comb sum, in index order as the tank adds it.
    void step(float left, float right, float& sumLeft, float& sumRight)
    {
        const __m128 v = _mm_setr_ps(left, right, left, right);
        __m128 sum = _mm_setzero_ps();
        for (int g = 0; g < kTankCombs / 2; ++g)
        {
            const __m128 out = stepQuad(quads[g], v);
            sum = _mm_add_ps(sum, out);
            sum = _mm_add_ps(sum, _mm_movehl_ps(out, out));
        }
        sumLeft = _mm_cvtss_f32(sum);
        sumRight = _mm_cvtss_f32(_mm_shuffle_ps(sum, sum, 1));
    }

private:
    std::unique_ptr<CCombQuad[]> quads;
};

// The tank's own comb loop, the comb steps inlined as the tank has them.
__attribute__((flatten)) void scalarStep(CReverbTank& tank, float left, float right, float& sumLeft,
                                         float& sumRight)
{
    sumLeft = 0.0f;
    sumRight = 0.0f;
    for (CModComb& comb : tank.combsLeft)
        sumLeft = sumLeft + comb.process(left);
    for (CModComb& comb : tank.combsRight)
        sumRight = sumRight + comb.process(right);
}

// The size-1 tank at 44.1 kHz, its LFOs moving, as the effect would set it.
std::unique_ptr<CReverbTank> benchTank()
{
    auto tank = std::make_unique<CReverbTank>(44100.0f, 1.0f);
    tank->setModSpeed(0.5f);
    tank->setDecay(0.7f);
    return tank;
}

bool lanesMatchScalarSteps(const std::vector<float>& in)
{
    auto scalar = benchTank();
    auto laned = benchTank();
    CCombLanes lanes(*laned);
    for (int i = 0; i < kCheckSamples; ++i)
    {
        const float x = in[size_t(i) % in.size()];
        float l1, r1, l2, r2;
        scalarStep(*scalar, x, -x, l1, r1);
        lanes.step(x, -x, l2, r2);
        if (std::memcmp(&l1, &l2, sizeof l1) != 0 || std::memcmp(&r1, &r2, sizeof r1) != 0)
            return false;
    }
    return true;
}

void CombsScalar(benchmark::State& state)
{
    auto tank = benchTank();
    const std::vector<float> in = benchNoise(kBlock, 0.5f);
    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            float left, right;
            scalarStep(*tank, in[i], -in[i], left, right);
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        }
    }
    reportPerSample(state, kBlock);
}
BENCHMARK(CombsScalar);

void CombsInLanes(benchmark::State& state)
{
    auto tank = benchTank();
    CCombLanes lanes(*tank);
    const std::vector<float> in = benchNoise(kBlock, 0.5f);
    state.counters["identical"] = lanesMatchScalarSteps(in) ? 1.0 : 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            float left, right;
            lanes.step(in[i], -in[i], left, right);
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        }
    }
    reportPerSample(state, kBlock);
}
BENCHMARK(CombsInLanes);
} // namespace
