// audio_probe: runs the plug-in library of either build for what a comparison of the two builds
// needs (a 64-bit process cannot load the i386 library, so each build runs its own probe).
//
//   audio_probe impulse PLUGIN.so OUT.raw   2 s of the impulse response, left then right, as
//                                           little-endian 32-bit floats
//   audio_probe compare A.raw B.raw         exit 0 when every sample pair lies within
//                                           kToleranceUlps units in the last place
//   audio_probe time PLUGIN.so              CPU seconds of the processing calls alone for 10 s
//                                           of noise and 30 s of silence (44100 Hz, blocks of
//                                           512), the fastest of three runs
//
// The two builds compute alike except for the limiter's output gain, which the i386 build
// holds one unit in the last place lower; that gain scales the final samples, so the two
// responses may differ by that much after rounding, and by nothing more.

#include "PluginImpulse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

namespace
{
constexpr std::size_t kFrames = 88200;
// One unit from the gain itself, one more from rounding the products around it.
constexpr int64_t kToleranceUlps = 2;

int64_t orderedBits(float x)
{
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7fffffff) : bits;
}

bool readFloats(const char* path, std::vector<float>& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    out.resize(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return true;
}

int render(const char* library, const char* path)
{
    CImpulseResponse r;
    if (!renderImpulse(library, kFrames, 512, r))
    {
        std::fprintf(stderr, "audio_probe: cannot load or create %s\n", library);
        return 1;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(r.left.data()), kFrames * sizeof(float));
    file.write(reinterpret_cast<const char*>(r.right.data()), kFrames * sizeof(float));
    return file ? 0 : 1;
}

int compare(const char* pathA, const char* pathB)
{
    std::vector<float> a;
    std::vector<float> b;
    if (!readFloats(pathA, a) || !readFloats(pathB, b) || a.size() != b.size() || a.empty())
    {
        std::fprintf(stderr, "audio_probe: cannot compare %s and %s\n", pathA, pathB);
        return 1;
    }
    int64_t worst = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const int64_t d = std::llabs(orderedBits(a[i]) - orderedBits(b[i]));
        if (!std::isfinite(a[i]) || !std::isfinite(b[i]))
            worst = INT64_MAX;
        worst = std::max(worst, d);
        differing += d != 0 ? 1 : 0;
    }
    std::printf(
        "impulse responses: %zu samples, %zu differ, at most %lld ulp apart (allowed %lld)\n",
        a.size(), differing, static_cast<long long>(worst), static_cast<long long>(kToleranceUlps));
    return worst <= kToleranceUlps ? 0 : 1;
}
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int timeProcessing(const char* library)
{
    CPluginLibrary plugin;
    if (!plugin.load(library))
        return 1;
    double best = 0.0;
    for (int run = 0; run < 3; ++run)
    {
        CPluginInstance instance(plugin.entry());
        if (!instance.create())
            return 1;
        instance.open();
        instance.setSampleRate(44100.0f);
        instance.setBlockSize(512);
        instance.setProgram(0);
        instance.resume();
        std::vector<float> inLeft(512);
        std::vector<float> inRight(512);
        std::vector<float> outLeft(512);
        std::vector<float> outRight(512);
        uint32_t state = 1u;
        double cpu = 0.0;
        const long noiseBlocks = 10L * 44100 / 512;
        const long blocks = 40L * 44100 / 512;
        for (long b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < 512; ++i)
            {
                state = state * 1664525u + 1013904223u;
                const float x =
                    b < noiseBlocks
                        ? 0.25f * static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f
                        : 0.0f;
                inLeft[i] = x;
                inRight[i] = -x;
            }
            float* ins[2] = {inLeft.data(), inRight.data()};
            float* outs[2] = {outLeft.data(), outRight.data()};
            const double start = threadCpuSeconds();
            instance.processReplacing(ins, outs, 512);
            cpu += threadCpuSeconds() - start;
        }
        instance.suspend();
        instance.close();
        best = run == 0 ? cpu : std::min(best, cpu);
    }
    std::printf("%.4f\n", best);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "impulse") == 0)
        return render(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
        return compare(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "time") == 0)
        return timeProcessing(argv[2]);
    std::fprintf(stderr, "usage: audio_probe impulse PLUGIN.so OUT.raw\n"
                         "       audio_probe compare A.raw B.raw\n"
                         "       audio_probe time PLUGIN.so\n");
    return 2;
}
