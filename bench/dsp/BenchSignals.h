#pragma once

// What the engine benchmarks share: their test signal and their per-sample counter.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// n samples of white noise within +-amplitude, the same every run.
inline std::vector<float> benchNoise(int n, float amplitude)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    std::vector<float> v(n);
    for (float& x : v)
        x = dist(rng);
    return v;
}

// Reports the "per_sample" counter: seconds per sample (per stereo sample for the stereo
// blocks) when an iteration runs samplesPerIteration of them.
inline void reportPerSample(benchmark::State& state, int samplesPerIteration)
{
    state.counters["per_sample"] = benchmark::Counter(
        double(samplesPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
