// audio_impulse_dump: compares the impulse responses of the x86-64 and the i386 builds.
//
//   audio_impulse_dump render PLUGIN.so OUT.raw   2 s of the impulse response, left then right,
//                                                 as little-endian 32-bit floats
//   audio_impulse_dump compare A.raw B.raw        exit 0 when every sample pair lies within
//                                                 kToleranceUlps units in the last place
//
// The two builds compute alike except for the limiter's output gain, which the i386 build
// holds one unit in the last place lower; that gain scales the final samples, so the two
// responses may differ by that much after rounding, and by nothing more.

#include "PluginImpulse.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
        std::fprintf(stderr, "audio_impulse_dump: cannot load or create %s\n", library);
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
        std::fprintf(stderr, "audio_impulse_dump: cannot compare %s and %s\n", pathA, pathB);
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
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "render") == 0)
        return render(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
        return compare(argv[2], argv[3]);
    std::fprintf(stderr, "usage: audio_impulse_dump render PLUGIN.so OUT.raw\n"
                         "       audio_impulse_dump compare A.raw B.raw\n");
    return 2;
}
