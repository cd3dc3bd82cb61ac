// Whole renders pinned to the last bit: a checksum of every output sample's bits for a set of
// renders that runs every path of the audio routine (programs and room sizes, four rates, odd
// and huge blocks, the tremolo, tempo sync, automation and room switches mid-render, a rate
// change mid-render). Work on how the engine stores or schedules its data must leave every
// checksum as it is; a one-ulp change anywhere in the path changes the checksum.
//
// The two builds keep their own checksums: the limiter's output gain is computed at run time
// in the build's own arithmetic and differs in its last digits between them.

#include "AudioTestSupport.h"

#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

namespace
{
struct CAutomationEvent
{
    double seconds; // applied before the first block that starts at or after this time
    int32_t index;  // parameter index, or kRecompute, or kRateChange
    float value;    // parameter value, or the new rate
};

constexpr int32_t kRecompute = -1;  // what the editor's timer does after a change
constexpr int32_t kRateChange = -2; // the host changes the rate between two blocks

struct CRenderCase
{
    const char* name;
    int32_t program;
    int32_t sizeIndex; // -1: the program's own
    float sampleRate;
    int32_t blockSize;
    bool tremolo;
    double tempo; // host tempo; with a sync choice other than 0 the pre-delay follows it
    int32_t syncChoice;
    std::vector<CAutomationEvent> automation;
    uint64_t checksumX64;
    uint64_t checksumX32;
};

// Noise bursts with silence after each, so that the tank's tail and the limiter's release
// both count.
CBlock burstsInput(float sampleRate, double seconds)
{
    const std::size_t frames = static_cast<std::size_t>(sampleRate * seconds);
    CBlock input = noise(frames, 0.7f, 12345);
    const std::size_t burst = static_cast<std::size_t>(sampleRate * 0.1);
    for (std::size_t i = 0; i < frames; ++i)
    {
        if ((i / burst) % 4 != 0)
        {
            input.left[i] = 0.0f;
            input.right[i] = 0.0f;
        }
    }
    return input;
}

uint64_t checksum(const CBlock& out)
{
    uint64_t hash = 1469598103934665603ull; // FNV-1a, 64 bits
    auto add = [&hash](uint32_t bits)
    {
        for (int b = 0; b < 4; ++b)
        {
            hash ^= (bits >> (8 * b)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (std::size_t i = 0; i < out.frames(); ++i)
    {
        add(bitsOf(out.left[i]));
        add(bitsOf(out.right[i]));
    }
    return hash;
}

void PrintTo(const CRenderCase& c, std::ostream* os)
{
    *os << c.name;
}

float peakOf(const CBlock& out)
{
    float peak = 0.0f;
    for (std::size_t i = 0; i < out.frames(); ++i)
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    return peak;
}

uint64_t renderCase(const CRenderCase& c)
{
    auto effect = makeEffect();
    testHost().timeInfo.tempo = c.tempo;
    if (c.sampleRate != 44100.0f)
        effect->setSampleRate(c.sampleRate);
    effect->setProgram(c.program);
    if (c.sizeIndex >= 0)
        effect->setParameter(kParamType, sizeIndexToValue(c.sizeIndex));
    if (c.tremolo)
    {
        effect->setParameter(kParamBncDepth, 0.8f);
        effect->setParameter(kParamBncRate, 0.6f);
    }
    effect->setParameter(kParamLrSync, syncIndexToValue(c.syncChoice));
    recomputeDelays(*effect);

    const CBlock input = burstsInput(c.sampleRate, 1.2);
    CBlock in = input;
    CBlock out(input.frames());
    float rate = c.sampleRate;
    std::size_t next = 0;
    for (std::size_t start = 0; start < input.frames(); start += c.blockSize)
    {
        for (; next < c.automation.size() && c.automation[next].seconds * rate <= start; ++next)
        {
            const CAutomationEvent& e = c.automation[next];
            if (e.index == kRecompute)
                recomputeDelays(*effect);
            else if (e.index == kRateChange)
            {
                effect->setSampleRate(e.value);
                rate = e.value;
            }
            else
                effect->setParameter(e.index, e.value);
        }
        const std::size_t n = std::min<std::size_t>(c.blockSize, input.frames() - start);
        float* ins[2] = {in.left.data() + start, in.right.data() + start};
        float* outs[2] = {out.left.data() + start, out.right.data() + start};
        effect->processReplacing(ins, outs, static_cast<VstInt32>(n));
    }
    EXPECT_GT(peakOf(out), 0.05f) << "a silent render would pin nothing";
    return checksum(out);
}

// Knobs turned while the audio plays: tank settings, levels and mix at once, then the
// early-reflection shape with the recomputation the editor's timer would run.
const std::vector<CAutomationEvent> kKnobRide = {
    {0.15, kParamDecay, 0.95f},   {0.2, kParamWarp, 0.9f},        {0.25, kParamDryWet, 0.3f},
    {0.3, kParamLrHighCut, 0.2f}, {0.35, kParamAbsorb, 0.7f},     {0.4, kParamErLeak, 0.6f},
    {0.45, kParamWidth, 0.9f},    {0.45, kParamEr3Delay, 0.2f},   {0.45, kParamEr5Spread, 0.8f},
    {0.5, kRecompute, 0.0f},      {0.55, kParamMono, 0.5f},       {0.6, kParamInGain, 0.9f},
    {0.65, kParamOutGain, 0.95f}, {0.7, kParamComplex, 0.8f},     {0.75, kParamLrLowCut, 0.6f},
    {0.8, kParamErLowCut, 0.4f},  {0.85, kParamLrPreDelay, 0.5f}, {0.9, kRecompute, 0.0f},
};

// Room switches on the audio thread, each with the recomputation that follows it.
const std::vector<CAutomationEvent> kRoomSwitches = {
    {0.2, kParamType, sizeIndexToValue(8)}, {0.3, kRecompute, 0.0f},
    {0.5, kParamType, sizeIndexToValue(0)}, {0.6, kRecompute, 0.0f},
    {0.8, kParamType, sizeIndexToValue(6)}, {0.9, kRecompute, 0.0f},
};

const std::vector<CAutomationEvent> kRateChangeMidway = {
    {0.4, kRateChange, 96000.0f},
    {0.4, kRecompute, 0.0f},
};

// clang-format off
const std::vector<CRenderCase> kRenderCases = {
    // name                    prog size rate      block trem   tempo  sync automation
    //   checksum of the x86-64 build, of the i386 build
    {"StudioA44k",              0,  -1, 44100.0f,  512,  false, 120.0, 0, {},
     0x0eadaf137824a8b3ull, 0x4c636001480a9bb6ull},
    {"Program3Size0Block1",     3,  0,  44100.0f,  1,    false, 120.0, 0, {},
     0x991c8ec085ec25f5ull, 0x98ce0a5eba12a8dfull},
    {"Program7Size8Block7",     7,  8,  48000.0f,  7,    true,  120.0, 0, {},
     0x618e078511b03388ull, 0x4ad12a74106eada8ull},
    {"Program11Size2At96k",     11, 2,  96000.0f,  4096, true,  120.0, 0, {},
     0x8b7d750d418971baull, 0x1425bcbca419690aull},
    {"Program15Size7At192k",    15, 7,  192000.0f, 512,  false, 120.0, 0, {},
     0xe05457386936771bull, 0x6f9aebace5c33113ull},
    {"TempoSyncDottedAt48k",    5,  -1, 48000.0f,  64,   false, 97.0,  9, {},
     0xf9c5efde6faef333ull, 0x50775d12418e65ddull},
    {"KnobRideBlock7",          1,  -1, 44100.0f,  7,    true,  120.0, 0, kKnobRide,
     0xd42d5ba66ae217bbull, 0xeb259c8944e92132ull},
    {"KnobRideAt192kBlock4096", 9,  -1, 192000.0f, 4096, true,  120.0, 0, kKnobRide,
     0xdd78d295a9aaaa86ull, 0xb9d5151869298fa4ull},
    {"RoomSwitchesSynced",      2,  -1, 44100.0f,  1,    true,  140.0, 6, kRoomSwitches,
     0x2acb4caffffda87full, 0xf2a8ab5378434925ull},
    {"RateChangeMidway",        4,  5,  44100.0f,  256,  true,  120.0, 0, kRateChangeMidway,
     0xb562db608870ac9full, 0xf97ab7cba6d0c139ull},
};
// clang-format on
} // namespace

class RenderChecksum : public ::testing::TestWithParam<CRenderCase>
{
};

TEST_P(RenderChecksum, EverySampleKeepsItsBits)
{
    const CRenderCase& c = GetParam();
    const uint64_t got = renderCase(c);
    const uint64_t want = kBuildIsX32 ? c.checksumX32 : c.checksumX64;
    std::printf("checksum %s 0x%016llx\n", c.name, static_cast<unsigned long long>(got));
    EXPECT_EQ(got, want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Renders, RenderChecksum, ::testing::ValuesIn(kRenderCases),
                         [](const ::testing::TestParamInfo<CRenderCase>& info)
                         { return std::string(info.param.name); });

TEST(RenderChecksumItself, OneUlpInOneSampleChangesIt)
{
    CBlock block = noise(1000, 0.5f);
    const uint64_t before = checksum(block);
    block.right[617] = std::nextafter(block.right[617], 1.0f);
    EXPECT_NE(checksum(block), before);
}
