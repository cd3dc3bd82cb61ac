// The tank's sixteen comb steps as the tank runs them, in runs (CModComb::processAdding: the
// damping and the LFO sample by sample, the fed-back values four samples to a register), beside
// the same combs stepped one sample at a time (CModComb::process), in ns per stereo sample
// ("per_sample"). Its "identical" counter is 1 when the runs matched the one-sample steps bit
// for bit over 20000 stereo samples.

#include "dsp/CReverbTank.h"

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kBlock = 4096;
constexpr int kRun = CReverbTank::kRunLength;
constexpr int kCheckSamples = 20000;

// The size-1 tank at 44.1 kHz, its LFOs moving, as the effect would set it.
std::unique_ptr<CReverbTank> benchTank()
{
    auto tank = std::make_unique<CReverbTank>(44100.0f, 1.0f);
    tank->setModSpeed(0.5f);
    tank->setDecay(0.7f);
    return tank;
}

// Each side's comb sum for one sample, the combs added in index order as the tank adds them.
void stepEachSample(CReverbTank& tank, float left, float right, float& sumLeft, float& sumRight)
{
    sumLeft = 0.0f;
    sumRight = 0.0f;
    for (CModComb& comb : tank.combsLeft)
        sumLeft = sumLeft + comb.process(left);
    for (CModComb& comb : tank.combsRight)
        sumRight = sumRight + comb.process(right);
}

// Each side's comb sums for a run of n samples.
void stepRun(CReverbTank& tank, const float* left, const float* right, float* sumLeft,
             float* sumRight, int n)
{
    for (int k = 0; k < n; ++k)
        sumLeft[k] = sumRight[k] = 0.0f;
    for (CModComb& comb : tank.combsLeft)
        comb.processAdding(left, sumLeft, n);
    for (CModComb& comb : tank.combsRight)
        comb.processAdding(right, sumRight, n);
}

bool runsMatchEachSample(const std::vector<float>& left, const std::vector<float>& right)
{
    auto bySample = benchTank();
    auto byRun = benchTank();
    float runLeft[kRun];
    float runRight[kRun];
    for (int start = 0; start < kCheckSamples; start += kRun)
    {
        const int at = start % kBlock;
        stepRun(*byRun, &left[at], &right[at], runLeft, runRight, kRun);
        for (int k = 0; k < kRun; ++k)
        {
            float l, r;
            stepEachSample(*bySample, left[at + k], right[at + k], l, r);
            if (std::memcmp(&l, &runLeft[k], sizeof l) != 0 ||
                std::memcmp(&r, &runRight[k], sizeof r) != 0)
                return false;
        }
    }
    return true;
}

void CombsEachSample(benchmark::State& state)
{
    auto tank = benchTank();
    const std::vector<float> left = benchNoise(kBlock, 0.5f);
    std::vector<float> right(left.rbegin(), left.rend());
    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            float l, r;
            stepEachSample(*tank, left[i], right[i], l, r);
            benchmark::DoNotOptimize(l);
            benchmark::DoNotOptimize(r);
        }
    }
    reportPerSample(state, kBlock);
}
BENCHMARK(CombsEachSample);

void CombsInRuns(benchmark::State& state)
{
    auto tank = benchTank();
    const std::vector<float> left = benchNoise(kBlock, 0.5f);
    std::vector<float> right(left.rbegin(), left.rend());
    state.counters["identical"] = runsMatchEachSample(left, right) ? 1.0 : 0.0;
    float sumLeft[kRun];
    float sumRight[kRun];
    for (auto _ : state)
    {
        for (int start = 0; start < kBlock; start += kRun)
        {
            stepRun(*tank, &left[start], &right[start], sumLeft, sumRight, kRun);
            benchmark::DoNotOptimize(sumLeft);
            benchmark::DoNotOptimize(sumRight);
        }
    }
    reportPerSample(state, kBlock);
}
BENCHMARK(CombsInRuns);
} // namespace
