// duskmere_plugin_bench: the whole plug-in through its entry point, side by side with other
// VST 2.4 plug-ins named on the command line.
//
//   duskmere_plugin_bench [--lifecycle-only] [--burst SECONDS] [--tail SECONDS] [PLUGIN.so ...]
//
// With no plug-in named it measures Duskmere (this build's Duskmere.so) alone; otherwise
// Duskmere first, then each named one (a peer such as Dragonfly Room Reverb, or an earlier
// build of Duskmere to compare with). Per plug-in, at 44100 Hz in blocks of 512 on program 0:
//   create    wall time from the entry call to the end of the first processed block, with no
//             other instance alive (so Duskmere builds its shared tables each time); median
//   destroy   wall time of suspend and effClose; median
//   rate      wall time of suspend, 44.1 -> 96 kHz and resume on a ready instance; median
//   heap      heap in use (malloc's own count) that one instance adds alone, and that each
//             further one adds while others are alive
//   resident  resident memory per instance (four instances created, the growth divided by 4)
//   N inst    CPU time per instance-audio-second with 1, 8 and 32 instances in one process,
//             each block run through every instance in turn, over noise at -12 dBFS; the
//             least of three runs
//   block 1   CPU per audio second in blocks of 1 over that in blocks of 512 (least of three)
//   burst     CPU time per audio second over white noise at -12 dBFS, and the real-time factor
//   tail      the same over the silence that follows, and its worst 5-second stretch
// --lifecycle-only measures create, destroy, rate, heap and resident alone (the i386 build
// runs that way: its process cannot load the peers, which are 64-bit).
// CPU time is the thread's own (CLOCK_THREAD_CPUTIME_ID), so other load on the machine counts
// little. A benchmark, not a test: it prints figures and the targets they meet.

#include "bench/plugin/ProcessMemory.h"
#include "tools/PluginHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr int kInstancesForMemory = 4;
constexpr int kLifecycleRepeats = 7;
constexpr double kWindowSeconds = 5.0;
constexpr int kInstanceCounts[] = {1, 8, 32};
constexpr int kCounts = 3;
constexpr double kManySeconds = 5.0;     // audio per instance for each instance count
constexpr double kBlockOneSeconds = 3.0; // audio for the block-size comparison
// CPU figures are the least of this many runs: other load on the machine only adds.
constexpr int kCpuRuns = 3;

// Targets for Duskmere.
constexpr double kHeapBudgetMegabytes = 2.5;
constexpr double kCreateBudgetMs = 15.0;
constexpr double kDestroyBudgetMs = 20.0;
constexpr double kManyInstancesRatio = 1.15;
constexpr double kTailRatio = 1.1;

using Clock = std::chrono::steady_clock;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double mean(const std::vector<double>& v)
{
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

struct CFigures
{
    std::string name;
    double createMs = 0.0;
    double destroyMs = 0.0;
    double rateChangeMs = 0.0;
    double heapFirstMegabytes = 0.0;
    double heapNextMegabytes = 0.0;
    double residentMegabytes = 0.0;
    double cpuPerInstanceSecond[kCounts] = {};
    double blockOneRatio = 0.0;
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

// Buffers of one block for one instance.
struct CBuffers
{
    explicit CBuffers(int frames)
        : inLeft(frames, 0.0f), inRight(frames, 0.0f), outLeft(frames), outRight(frames)
    {
    }
    void fillNoise(CStereoNoise& generator)
    {
        for (std::size_t i = 0; i < inLeft.size(); ++i)
        {
            inLeft[i] = generator.next();
            inRight[i] = generator.next();
        }
    }
    void process(CPluginInstance& plugin)
    {
        float* ins[2] = {inLeft.data(), inRight.data()};
        float* outs[2] = {outLeft.data(), outRight.data()};
        plugin.processReplacing(ins, outs, static_cast<VstInt32>(inLeft.size()));
    }
    std::vector<float> inLeft, inRight, outLeft, outRight;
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
    CBuffers buffers(kBlock);
    buffers.process(*instance);
    return instance;
}

void destroy(std::unique_ptr<CPluginInstance>& instance)
{
    instance->suspend();
    instance->close();
    instance.reset();
}

bool measureLifecycle(VstPluginEntryProc entry, CFigures& f)
{
    std::vector<double> create, close, rate;
    for (int i = 0; i < kLifecycleRepeats; ++i)
    {
        auto start = Clock::now();
        auto instance = createReady(entry);
        create.push_back(millisecondsSince(start));
        if (!instance)
            return false;

        start = Clock::now();
        instance->suspend();
        instance->setSampleRate(96000.0f);
        instance->resume();
        rate.push_back(millisecondsSince(start));

        start = Clock::now();
        destroy(instance);
        close.push_back(millisecondsSince(start));
    }
    f.createMs = median(create);
    f.rateChangeMs = median(rate);
    f.destroyMs = median(close);
    return true;
}

bool measureMemory(VstPluginEntryProc entry, CFigures& f)
{
    const CProcessMemory before = processMemoryNow();
    std::vector<std::unique_ptr<CPluginInstance>> instances;
    for (int i = 0; i < kInstancesForMemory; ++i)
    {
        instances.push_back(createReady(entry));
        if (!instances.back())
            return false;
        if (i == 0)
            f.heapFirstMegabytes = processMemoryNow().heap - before.heap;
    }
    const CProcessMemory after = processMemoryNow();
    f.heapNextMegabytes = (after.heap - before.heap - f.heapFirstMegabytes) /
                          static_cast<double>(kInstancesForMemory - 1);
    f.residentMegabytes = (after.resident - before.resident) / kInstancesForMemory;
    for (auto& instance : instances)
        destroy(instance);
    return true;
}

// CPU seconds per instance-audio-second, `count` instances each given every block in turn.
double manyInstances(VstPluginEntryProc entry, int count)
{
    std::vector<std::unique_ptr<CPluginInstance>> instances;
    std::vector<CBuffers> buffers;
    for (int i = 0; i < count; ++i)
    {
        instances.push_back(createReady(entry));
        buffers.emplace_back(kBlock);
    }
    CStereoNoise generator;
    const long blocks = static_cast<long>(kManySeconds * kRate / kBlock);
    double cpu = 0.0;
    for (long b = 0; b < blocks; ++b)
    {
        buffers[0].fillNoise(generator);
        for (int i = 1; i < count; ++i)
        {
            buffers[i].inLeft = buffers[0].inLeft;
            buffers[i].inRight = buffers[0].inRight;
        }
        const double start = threadCpuSeconds();
        for (int i = 0; i < count; ++i)
            buffers[i].process(*instances[i]);
        cpu += threadCpuSeconds() - start;
        for (auto& instance : instances)
            instance->advanceTime(kBlock);
    }
    for (auto& instance : instances)
        destroy(instance);
    return cpu / (static_cast<double>(count) * static_cast<double>(blocks) * kBlock / kRate);
}

// CPU seconds per audio second in blocks of `frames`. The input is made beforehand and the
// whole run timed at once: a clock read per call would cost more than a call of one frame.
double cpuPerSecondInBlocks(VstPluginEntryProc entry, int frames)
{
    auto instance = createReady(entry);
    const long blocks = static_cast<long>(kBlockOneSeconds * kRate / frames);
    CBuffers audio(static_cast<int>(blocks * frames));
    CStereoNoise generator;
    audio.fillNoise(generator);
    const double start = threadCpuSeconds();
    for (long b = 0; b < blocks; ++b)
    {
        const std::size_t at = static_cast<std::size_t>(b * frames);
        float* ins[2] = {audio.inLeft.data() + at, audio.inRight.data() + at};
        float* outs[2] = {audio.outLeft.data() + at, audio.outRight.data() + at};
        instance->processReplacing(ins, outs, frames);
    }
    const double cpu = threadCpuSeconds() - start;
    destroy(instance);
    return cpu / (static_cast<double>(blocks) * frames / kRate);
}

// CPU seconds per audio second for `seconds` of audio, in windows of kWindowSeconds.
std::vector<double> runWindows(CPluginInstance& plugin, double seconds, bool noise)
{
    CStereoNoise generator;
    CBuffers buffers(kBlock);
    const long blocksPerWindow = static_cast<long>(kWindowSeconds * kRate / kBlock);
    const long windows = std::max(1L, static_cast<long>(seconds / kWindowSeconds));
    std::vector<double> costs;
    for (long w = 0; w < windows; ++w)
    {
        double cpu = 0.0;
        for (long b = 0; b < blocksPerWindow; ++b)
        {
            if (noise)
                buffers.fillNoise(generator);
            const double start = threadCpuSeconds();
            buffers.process(plugin);
            cpu += threadCpuSeconds() - start;
            plugin.advanceTime(kBlock);
        }
        costs.push_back(cpu / (static_cast<double>(blocksPerWindow) * kBlock / kRate));
    }
    return costs;
}

std::string displayName(const std::string& path)
{
    // The file name, and its folder too when it is a Duskmere.so other than this build's.
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name == "Duskmere.so" && path != DUSKMERE_PLUGIN_PATH && slash != std::string::npos)
    {
        const std::size_t parent = path.find_last_of('/', slash - 1);
        name = path.substr(parent == std::string::npos ? 0 : parent + 1);
    }
    return name;
}

bool measure(const std::string& path, bool lifecycleOnly, double burstSeconds, double tailSeconds,
             CFigures& f)
{
    CPluginLibrary library;
    if (!library.load(path))
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), library.error().c_str());
        return false;
    }
    f.name = displayName(path);
    // Warm: the library is loaded and has made one instance, as a host scanning it already did.
    {
        auto instance = createReady(library.entry());
        if (!instance)
        {
            std::fprintf(stderr, "%s: no instance\n", path.c_str());
            return false;
        }
        destroy(instance);
    }
    if (!measureMemory(library.entry(), f) || !measureLifecycle(library.entry(), f))
        return false;
    if (lifecycleOnly)
        return true;

    double blockOne = 1e9;
    double blockFull = 1e9;
    for (double& cpu : f.cpuPerInstanceSecond)
        cpu = 1e9;
    for (int run = 0; run < kCpuRuns; ++run)
    {
        for (int k = 0; k < kCounts; ++k)
            f.cpuPerInstanceSecond[k] = std::min(
                f.cpuPerInstanceSecond[k], manyInstances(library.entry(), kInstanceCounts[k]));
        blockOne = std::min(blockOne, cpuPerSecondInBlocks(library.entry(), 1));
        blockFull = std::min(blockFull, cpuPerSecondInBlocks(library.entry(), kBlock));
    }
    f.blockOneRatio = blockOne / blockFull;

    auto instance = createReady(library.entry());
    const std::vector<double> burst = runWindows(*instance, burstSeconds, true);
    const std::vector<double> tail = runWindows(*instance, tailSeconds, false);
    destroy(instance);
    f.burstCpuPerSecond = mean(burst);
    f.tailCpuPerSecond = mean(tail);
    f.worstTailWindow = *std::max_element(tail.begin(), tail.end());
    return true;
}

const char* verdict(bool met)
{
    return met ? "met" : "NOT met";
}

const char* buildName()
{
    return sizeof(void*) == 4 ? "i386" : "x86-64";
}

void printLifecycle(const std::vector<CFigures>& figures)
{
    std::printf("%-36s %9s %10s %10s %11s %11s %12s\n", "plug-in", "create ms", "destroy ms",
                "44.1>96 ms", "heap 1st MB", "heap next", "resident MB");
    for (const CFigures& f : figures)
    {
        std::printf("%-36s %9.2f %10.2f %10.2f %11.2f %11.2f %12.2f\n", f.name.c_str(), f.createMs,
                    f.destroyMs, f.rateChangeMs, f.heapFirstMegabytes, f.heapNextMegabytes,
                    f.residentMegabytes);
    }
}

void printCpu(const std::vector<CFigures>& figures)
{
    std::printf("%-36s %10s %10s %10s %7s %8s %11s %7s %11s %7s %10s\n", "plug-in", "1 inst",
                "8 inst", "32 inst", "32 / 1", "block 1", "burst cpu/s", "RTF", "tail cpu/s", "RTF",
                "worst 5 s");
    for (const CFigures& f : figures)
    {
        std::printf("%-36s %10.5f %10.5f %10.5f %7.3f %8.3f %11.5f %7.0f %11.5f %7.0f %10.5f\n",
                    f.name.c_str(), f.cpuPerInstanceSecond[0], f.cpuPerInstanceSecond[1],
                    f.cpuPerInstanceSecond[2],
                    f.cpuPerInstanceSecond[2] / f.cpuPerInstanceSecond[0], f.blockOneRatio,
                    f.burstCpuPerSecond, 1.0 / f.burstCpuPerSecond, f.tailCpuPerSecond,
                    1.0 / f.tailCpuPerSecond, f.worstTailWindow);
    }
}

void printLifecycleTargets(const CFigures& us)
{
    std::printf("  heap of one instance at 44.1 kHz, its shared tables included (%s): %.2f MB "
                "(<= %.1f): %s\n",
                buildName(), us.heapFirstMegabytes, kHeapBudgetMegabytes,
                verdict(us.heapFirstMegabytes <= kHeapBudgetMegabytes));
    std::printf("  created and ready in %.2f ms (<= %.0f): %s\n", us.createMs, kCreateBudgetMs,
                verdict(us.createMs <= kCreateBudgetMs));
    std::printf("  destroyed in %.2f ms (<= %.0f): %s\n", us.destroyMs, kDestroyBudgetMs,
                verdict(us.destroyMs <= kDestroyBudgetMs));
}
} // namespace

int main(int argc, char** argv)
{
    bool lifecycleOnly = false;
    double burstSeconds = 20.0;
    double tailSeconds = 60.0;
    std::vector<std::string> plugins = {DUSKMERE_PLUGIN_PATH};
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--lifecycle-only") == 0)
            lifecycleOnly = true;
        else if (std::strcmp(argv[i], "--burst") == 0 && i + 1 < argc)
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
        if (measure(path, lifecycleOnly, burstSeconds, tailSeconds, f))
            figures.push_back(f);
    }
    if (figures.empty() || figures[0].name != "Duskmere.so")
        return 1;

    std::printf("%s build, 44100 Hz, blocks of %d, program 0\n\n", buildName(), kBlock);
    printLifecycle(figures);
    const CFigures& us = figures[0];
    if (lifecycleOnly)
    {
        std::printf("\nTargets for Duskmere:\n");
        printLifecycleTargets(us);
        return 0;
    }

    std::printf("\nCPU seconds per instance-audio-second with 1, 8 and 32 instances taking every "
                "block in turn, over noise at -12 dBFS; block 1 = CPU in blocks of 1 over "
                "blocks of %d; burst %.0f s of noise, then %.0f s of silence\n\n",
                kBlock, burstSeconds, tailSeconds);
    printCpu(figures);

    std::printf("\nTargets for Duskmere:\n");
    printLifecycleTargets(us);
    const double manyRatio = us.cpuPerInstanceSecond[2] / us.cpuPerInstanceSecond[0];
    std::printf("  32 instances cost %.3f x one instance, per instance (<= %.2f): %s\n", manyRatio,
                kManyInstancesRatio, verdict(manyRatio <= kManyInstancesRatio));
    const double tailRatio = us.worstTailWindow / us.burstCpuPerSecond;
    std::printf("  silent tail / noise burst = %.3f (worst 5 s stretch; <= %.1f): %s\n", tailRatio,
                kTailRatio, verdict(tailRatio <= kTailRatio));
    for (std::size_t i = 1; i < figures.size(); ++i)
    {
        const double ratio = us.burstCpuPerSecond / figures[i].burstCpuPerSecond;
        std::printf("  CPU per audio second vs %s = %.3f (<= 1.0): %s\n", figures[i].name.c_str(),
                    ratio, verdict(ratio <= 1.0));
    }
    return 0;
}
