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

// The size-1 tank on a steady signal, with the settings the effect would give it.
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
    const int samples = kTailSeconds * 44100;
    for (auto _ : state)
    {
        tank->clear();
        benchmark::DoNotOptimize(tank->processLeft(1.0f));
        benchmark::DoNotOptimize(tank->processRight(1.0f));
        for (int i = 1; i < samples; ++i)
        {
            benchmark::DoNotOptimize(tank->processLeft(0.0f));
            benchmark::DoNotOptimize(tank->processRight(0.0f));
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
