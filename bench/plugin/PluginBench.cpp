// duskmere_plugin_bench: the whole plug-in through its entry point, side by side with other
// VST 2.4 plug-ins named on the command line.
//
//   duskmere_plugin_bench [--burst SECONDS] [--tail SECONDS] [PLUGIN.so ...]
//
// With no plug-in named it measures Duskmere (this build's Duskmere.so) alone; otherwise
// Duskmere first, then each named one. Per plug-in, at 44100 Hz in blocks of 512 on its
// program 0:
//   create   wall time from the entry call to the end of the first processed block
//   memory   resident memory per instance (four instances created, the growth divided by 4)
//   burst    CPU time per audio second over white noise at -12 dBFS, and the real-time factor
//   tail     the same over the silence that follows, and its worst 5-second stretch
// CPU time is the thread's own (CLOCK_THREAD_CPUTIME_ID), so other load on the machine
// counts little. A benchmark, not a test: it prints figures and the targets they meet.

#include "tools/PluginHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr int kInstancesForMemory = 4;
constexpr double kWindowSeconds = 5.0;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

struct CFigures
{
    std::string name;
    double createSeconds = 0.0;
    double megabytesPerInstance = 0.0;
    double burstCpuPerSecond = 0.0;
    double tailCpuPerSecond = 0.0;
    double worstTailWindow = 0.0;
};

class CStereoNoise
{
public:
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return 0.25f * static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f;
    }

private:
    uint32_t state = 1u;
};

// Creates, sets up and runs one block: what a host does before the plug-in is ready to play.
std::unique_ptr<CPluginInstance> createReady(VstPluginEntryProc entry)
{
    auto instance = std::make_unique<CPluginInstance>(entry);
    if (!instance->create())
        return nullptr;
    instance->open();
    instance->setSampleRate(static_cast<float>(kRate));
    instance->setBlockSize(kBlock);
    instance->setProgram(0);
    instance->resume();
    std::vector<float> inLeft(kBlock, 0.0f);
    std::vector<float> inRight(kBlock, 0.0f);
    std::vector<float> outLeft(kBlock, 0.0f);
    std::vector<float> outRight(kBlock, 0.0f);
    float* ins[2] = {inLeft.data(), inRight.data()};
    float* outs[2] = {outLeft.data(), outRight.data()};
    instance->processReplacing(ins, outs, kBlock);
    return instance;
}

// CPU seconds per audio second for `seconds` of audio, in windows of kWindowSeconds.
std::vector<double> runWindows(CPluginInstance& plugin, double seconds, bool noise)
{
    CStereoNoise generator;
    std::vector<float> inLeft(kBlock, 0.0f);
    std::vector<float> inRight(kBlock, 0.0f);
    std::vector<float> outLeft(kBlock);
    std::vector<float> outRight(kBlock);
    const long blocksPerWindow = static_cast<long>(kWindowSeconds * kRate / kBlock);
    const long windows = std::max(1L, static_cast<long>(seconds / kWindowSeconds));
    std::vector<double> costs;
    for (long w = 0; w < windows; ++w)
    {
        double cpu = 0.0;
        for (long b = 0; b < blocksPerWindow; ++b)
        {
            if (noise)
            {
                for (int i = 0; i < kBlock; ++i)
                {
                    inLeft[i] = generator.next();
                    inRight[i] = generator.next();
                }
            }
            float* ins[2] = {inLeft.data(), inRight.data()};
            float* outs[2] = {outLeft.data(), outRight.data()};
            const double start = threadCpuSeconds();
            plugin.processReplacing(ins, outs, kBlock);
            cpu += threadCpuSeconds() - start;
            plugin.advanceTime(kBlock);
        }
        costs.push_back(cpu / (static_cast<double>(blocksPerWindow) * kBlock / kRate));
    }
    return costs;
}

double mean(const std::vector<double>& v)
{
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

bool measure(const std::string& path, double burstSeconds, double tailSeconds, CFigures& f)
{
    CPluginLibrary library;
    if (!library.load(path))
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), library.error().c_str());
        return false;
    }
    const std::size_t slash = path.find_last_of('/');
    f.name = slash == std::string::npos ? path : path.substr(slash + 1);

    // Creation, warm: the library is loaded once, as a host scanning it already did.
    {
        const auto start = std::chrono::steady_clock::now();
        auto instance = createReady(library.entry());
        f.createSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!instance)
        {
            std::fprintf(stderr, "%s: no instance\n", path.c_str());
            return false;
        }
        instance->suspend();
        instance->close();
    }

    {
        const double before = residentMegabytes();
        std::vector<std::unique_ptr<CPluginInstance>> instances;
        for (int i = 0; i < kInstancesForMemory; ++i)
            instances.push_back(createReady(library.entry()));
        f.megabytesPerInstance = (residentMegabytes() - before) / kInstancesForMemory;
        for (auto& instance : instances)
        {
            if (instance)
            {
                instance->suspend();
                instance->close();
            }
        }
    }

    auto instance = createReady(library.entry());
    const std::vector<double> burst = runWindows(*instance, burstSeconds, true);
    const std::vector<double> tail = runWindows(*instance, tailSeconds, false);
    instance->suspend();
    instance->close();
    f.burstCpuPerSecond = mean(burst);
    f.tailCpuPerSecond = mean(tail);
    f.worstTailWindow = *std::max_element(tail.begin(), tail.end());
    return true;
}

const char* verdict(bool met)
{
    return met ? "met" : "NOT met";
}
} // namespace

int main(int argc, char** argv)
{
    double burstSeconds = 20.0;
    double tailSeconds = 60.0;
    std::vector<std::string> plugins = {DUSKMERE_PLUGIN_PATH};
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--burst") == 0 && i + 1 < argc)
            burstSeconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--tail") == 0 && i + 1 < argc)
            tailSeconds = std::atof(argv[++i]);
        else
            plugins.push_back(argv[i]);
    }

    std::vector<CFigures> figures;
    for (const std::string& path : plugins)
    {
        CFigures f;
        if (measure(path, burstSeconds, tailSeconds, f))
            figures.push_back(f);
    }
    if (figures.empty() || figures[0].name != "Duskmere.so")
        return 1;

    std::printf("44100 Hz, blocks of %d, program 0; burst %.0f s of noise at -12 dBFS, then "
                "%.0f s of silence\n\n",
                kBlock, burstSeconds, tailSeconds);
    std::printf("%-36s %10s %10s %12s %8s %12s %8s %12s\n", "plug-in", "create ms", "MB/inst",
                "burst cpu/s", "RTF", "tail cpu/s", "RTF", "worst 5 s");
    for (const CFigures& f : figures)
    {
        std::printf("%-36s %10.1f %10.1f %12.5f %8.0f %12.5f %8.0f %12.5f\n", f.name.c_str(),
                    f.createSeconds * 1000.0, f.megabytesPerInstance, f.burstCpuPerSecond,
                    1.0 / f.burstCpuPerSecond, f.tailCpuPerSecond, 1.0 / f.tailCpuPerSecond,
                    f.worstTailWindow);
    }

    const CFigures& us = figures[0];
    std::printf("\nTargets for Duskmere:\n");
    const double tailRatio = us.worstTailWindow / us.burstCpuPerSecond;
    std::printf("  silent tail / noise burst = %.3f (worst 5 s stretch; <= 1.1): %s\n", tailRatio,
                verdict(tailRatio <= 1.1));
    std::printf("  created and ready in %.1f ms (< 500): %s\n", us.createSeconds * 1000.0,
                verdict(us.createSeconds < 0.5));
    std::printf("  %.1f MB resident per instance (<= 40): %s\n", us.megabytesPerInstance,
                verdict(us.megabytesPerInstance <= 40.0));
    for (std::size_t i = 1; i < figures.size(); ++i)
    {
        const double ratio = us.burstCpuPerSecond / figures[i].burstCpuPerSecond;
        std::printf("  CPU per audio second vs %s = %.3f (<= 1.0): %s\n", figures[i].name.c_str(),
                    ratio, verdict(ratio <= 1.0));
    }
    return 0;
}
