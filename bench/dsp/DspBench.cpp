// Cost of the engine's per-sample work, in seconds per stereo sample (the "per_sample"
// counter) for the tank and the limiter, and per call for the spectrum.

#include "dsp/CLimiter.h"
#include "dsp/CRealFFT.h"
#include "dsp/CReverbTank.h"

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include <xmmintrin.h>

namespace
{
constexpr int kBlock = 4096;
constexpr int kTailSeconds = 40;

// The size-1 tank on a steady signal, with the settings the effect would give it, one sample
// of each side at a time.
void TankOnNoise(benchmark::State& state)
{
    auto tank = std::make_unique<CReverbTank>(44100.0f, 1.0f);
    tank->setModSpeed(0.5f);
    const std::vector<float> in = benchNoise(kBlock, 0.5f);
    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            benchmark::DoNotOptimize(tank->processLeft(in[i]));
            benchmark::DoNotOptimize(tank->processRight(in[i]));
        }
    }
    reportPerSample(state, kBlock);
}
BENCHMARK(TankOnNoise);

// The same through the block step the effect runs, in calls of the given length (a host's
// block of 1, an odd one, a run, a common block): settings read once per run, each block of the
// tank through the whole run in turn.
void TankBlockOnNoise(benchmark::State& state)
{
    const int call = int(state.range(0));
    auto tank = std::make_unique<CReverbTank>(44100.0f, 1.0f);
    tank->setModSpeed(0.5f);
    const std::vector<float> in = benchNoise(kBlock, 0.5f);
    std::vector<float> outLeft(kBlock);
    std::vector<float> outRight(kBlock);
    for (auto _ : state)
    {
        for (int start = 0; start + call <= kBlock; start += call)
            tank->processBlock(&in[start], &in[start], &outLeft[start], &outRight[start], call);
        benchmark::DoNotOptimize(outLeft.data());
        benchmark::DoNotOptimize(outRight.data());
    }
    reportPerSample(state, kBlock / call * call);
}
BENCHMARK(TankBlockOnNoise)->ArgName("call")->Arg(1)->Arg(7)->Arg(64)->Arg(512);

// An impulse and then silence: the tail decays into the subnormal range, where the combs'
// arithmetic slows down unless the audio routine flushes subnormals to zero (second variant).
void TankTailOnSilence(benchmark::State& state)
{
    const bool flush = state.range(0) != 0;
    const unsigned int csr = _mm_getcsr();
    if (flush)
        _mm_setcsr(csr | 0x8040); // flush-to-zero and denormals-are-zero
    auto tank = std::make_unique<CReverbTank>(44100.0f, 1.0f);
    tank->setDecay(0.5f);
    // Through the block step, in blocks of 512 as a host would call the effect.
    constexpr int kTailBlock = 512;
    const int samples = kTailSeconds * 44100 / kTailBlock * kTailBlock;
    std::vector<float> in(kTailBlock, 0.0f);
    std::vector<float> outLeft(kTailBlock);
    std::vector<float> outRight(kTailBlock);
    for (auto _ : state)
    {
        tank->clear();
        for (int start = 0; start < samples; start += kTailBlock)
        {
            in[0] = start == 0 ? 1.0f : 0.0f;
            tank->processBlock(in.data(), in.data(), outLeft.data(), outRight.data(), kTailBlock);
            benchmark::DoNotOptimize(outLeft.data());
            benchmark::DoNotOptimize(outRight.data());
        }
    }
    _mm_setcsr(csr);
    reportPerSample(state, samples);
}
BENCHMARK(TankTailOnSilence)->ArgName("flushToZero")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void LimiterOnLoudNoise(benchmark::State& state)
{
    CLimiter limiter;
    limiter.releaseMs = 250.0f;
    limiter.updateReleaseCoef();
    const std::vector<float> in = benchNoise(2 * kBlock, 2.0f); // above the ceiling half the time
    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            float left = in[2 * i];
            float right = in[2 * i + 1];
            limiter.process(left, right);
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        }
    }
    reportPerSample(state, kBlock);
}
BENCHMARK(LimiterOnLoudNoise);

void SpectrumDb(benchmark::State& state)
{
    CRealFFT fft(140.0);
    const std::vector<float> in = benchNoise(CRealFFT::kPoints, 0.5f);
    std::vector<float> out(CRealFFT::kBins);
    for (auto _ : state)
    {
        fft.getSpectrumDb(out.data(), in.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SpectrumDb);
} // namespace
