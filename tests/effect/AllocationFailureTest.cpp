#include "EffectTestSupport.h"
#include "tests/support/AllocationHook.h"

#include "dsp/SharedDelayTables.h"
#include "platform/vst/PluginEntry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

VstIntPtr refusingHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
    return 0; // answers the version request with 0
}

// What the plug-in entry does, with allocation `ordinal` of the construction failing.
AEffect* createFailingAt(long ordinal)
{
    allocationHook::failAllocation(ordinal);
    allocationHook::startCounting();
    AEffect* effect = createEffectInstance<Duskmere>(testHostCallback);
    allocationHook::stopCounting();
    return effect;
}

void destroy(AEffect* effect)
{
    delete static_cast<Duskmere*>(effect->object);
}

// A shared delay table: its entries and a few fields of bookkeeping.
bool isDelayTable(std::size_t size)
{
    const std::size_t entries = sizeof(float) * kDelayTableSize;
    return size >= entries && size < entries + 64;
}

// The allocations of one complete construction, with where each tank object and each delay
// table was allocated.
struct ConstructionTrace
{
    long count = 0;
    std::vector<long> tankOrdinals;
    std::vector<long> tableOrdinals;
};

ConstructionTrace traceConstruction()
{
    ConstructionTrace trace;
    allocationHook::startCounting();
    AEffect* effect = createEffectInstance<Duskmere>(testHostCallback);
    allocationHook::stopCounting();
    EXPECT_NE(effect, nullptr);
    trace.count = allocationHook::allocationCount();
    for (long i = 0; i < trace.count; ++i)
    {
        if (allocationHook::allocationSize(i) == sizeof(CReverbTank))
            trace.tankOrdinals.push_back(i);
        if (isDelayTable(allocationHook::allocationSize(i)))
            trace.tableOrdinals.push_back(i);
    }
    if (effect != nullptr)
        destroy(effect);
    return trace;
}

// Every failure yields null and leaves no block behind.
void expectCleanFailure(long ordinal)
{
    const long before = allocationHook::liveBlocks();
    AEffect* effect = createFailingAt(ordinal);
    EXPECT_TRUE(allocationHook::failureInjected()) << "allocation " << ordinal << " never came";
    EXPECT_EQ(effect, nullptr) << "allocation " << ordinal;
    if (effect != nullptr)
        destroy(effect);
    EXPECT_EQ(allocationHook::liveBlocks(), before) << "leak after failing allocation " << ordinal;
}

// 4096 frames of noise through the effect in blocks of 512; the output, left then right.
std::vector<float> renderNoise(Duskmere& effect)
{
    std::vector<float> left(512);
    std::vector<float> right(512);
    std::vector<float> out;
    uint32_t state = 7;
    for (int block = 0; block < 8; ++block)
    {
        for (int i = 0; i < 512; ++i)
        {
            state = state * 1664525u + 1013904223u;
            left[i] = 0.5f * static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f;
            right[i] = -0.5f * left[i];
        }
        float* channels[2] = {left.data(), right.data()};
        effect.processReplacing(channels, channels, 512);
        out.insert(out.end(), left.begin(), left.end());
        out.insert(out.end(), right.begin(), right.end());
    }
    return out;
}

} // namespace

TEST(ConstructionFailure, AHostAnsweringVersionZeroGetsNothing)
{
    const long before = allocationHook::liveBlocks();
    allocationHook::startCounting();
    EXPECT_EQ(createEffectInstance<Duskmere>(refusingHost), nullptr);
    EXPECT_EQ(createEffectInstance<Duskmere>(nullptr), nullptr);
    allocationHook::stopCounting();
    EXPECT_EQ(allocationHook::allocationCount(), 0);
    EXPECT_EQ(allocationHook::liveBlocks(), before);
}

TEST(ConstructionFailure, ACompleteEffectIsReleasedWhole)
{
    const long before = allocationHook::liveBlocks();
    allocationHook::startCounting();
    AEffect* effect = createEffectInstance<Duskmere>(testHostCallback);
    allocationHook::stopCounting();
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(allocationHook::allocationCount(), kNumSizes);
    destroy(effect);
    EXPECT_EQ(allocationHook::liveBlocks(), before);
}

TEST(ConstructionFailure, AnyAllocationOutsideTheTanksFails)
{
    const ConstructionTrace trace = traceConstruction();
    ASSERT_EQ(trace.tankOrdinals.size(), static_cast<size_t>(kNumSizes));
    ASSERT_GT(trace.tankOrdinals.front(), 0);
    // The effect object, its delay lines and the limiter, before the first tank.
    for (long i = 0; i < trace.tankOrdinals.front(); ++i)
        expectCleanFailure(i);
    // After the last tank's buffers: the two pre-delay lines and the complex tap's line.
    for (long i = trace.count - 3; i < trace.count; ++i)
        expectCleanFailure(i);
}

TEST(ConstructionFailure, AnyTankFails)
{
    const ConstructionTrace trace = traceConstruction();
    ASSERT_EQ(trace.tankOrdinals.size(), static_cast<size_t>(kNumSizes));
    // Every allocation of the first tank: the object and each of its buffers.
    for (long i = trace.tankOrdinals[0]; i < trace.tankOrdinals[1]; ++i)
        expectCleanFailure(i);
    // The object and the first buffer of every later tank, and a buffer inside the last.
    for (long ordinal : trace.tankOrdinals)
    {
        expectCleanFailure(ordinal);
        expectCleanFailure(ordinal + 1);
    }
    expectCleanFailure((trace.tankOrdinals.back() + 1 + trace.count - 3) / 2);
}

// The first tank builds the three delay tables every comb at 44.1 kHz reads; the eight others
// share them and allocate none.
TEST(ConstructionFailure, AnyDelayTableFails)
{
    ASSERT_EQ(liveDelayTables(), 0);
    const ConstructionTrace trace = traceConstruction();
    ASSERT_EQ(trace.tableOrdinals.size(), 3u);
    ASSERT_EQ(trace.tankOrdinals.size(), static_cast<size_t>(kNumSizes));
    for (long ordinal : trace.tableOrdinals)
    {
        EXPECT_GT(ordinal, trace.tankOrdinals[0]);
        EXPECT_LT(ordinal, trace.tankOrdinals[1]);
        expectCleanFailure(ordinal);
    }
    EXPECT_EQ(liveDelayTables(), 0);
}

// A rate change finds or builds its tables (three, then the first tank's buffers) before it
// changes anything: one refused leaves the effect rendering at its old rate, as one that was
// never asked to change.
TEST(SampleRateFailure, ARefusedTableOrBufferKeepsTheOldRate)
{
    for (long ordinal : {0L, 1L, 2L, 3L, 20L})
    {
        auto effect = makeEffect();
        auto twin = makeEffect();
        renderNoise(*effect);
        renderNoise(*twin);
        lowerFlags(*effect);
        allocationHook::failAllocation(ordinal);
        allocationHook::startCounting();
        effect->setSampleRate(96000.0f);
        allocationHook::stopCounting();
        EXPECT_TRUE(allocationHook::failureInjected()) << ordinal;
        if (ordinal < 3)
        {
            EXPECT_TRUE(isDelayTable(allocationHook::allocationSize(ordinal))) << ordinal;
        }
        EXPECT_EQ(effect->getSampleRate(), 44100.0f) << ordinal;
        EXPECT_EQ(effect->limiter.sampleRate, 44100.0f) << ordinal;
        for (const CReverbTank* tank : effect->tanks)
        {
            EXPECT_EQ(tank->sampleRate, 44100.0f) << ordinal;
            EXPECT_EQ(tank->combsLeft[0].tableRate, 44100.0f) << ordinal;
        }
        EXPECT_FALSE(effect->earlyTimesDirty.load()) << ordinal;
        EXPECT_EQ(renderNoise(*effect), renderNoise(*twin)) << ordinal;
    }
    EXPECT_EQ(liveDelayTables(), 0);
}

TEST(NoAllocation, TheSetterProgramsAndTextsAllocateNothing)
{
    auto effect = makeEffect();
    allocationHook::startCounting();
    for (float v : {0.0f, 0.37f, 1.0f})
        for (int i = 0; i < kNumParams; ++i)
            effect->setParameter(i, v);
    for (int p = 0; p < kNumPrograms; ++p)
        effect->setProgram(p);
    char text[64];
    for (int i = -1; i <= kNumParams; ++i)
    {
        effect->getParameterName(i, text);
        effect->getParameterLabel(i, text);
        effect->getParameterDisplay(i, text);
        (void)effect->getParameter(i);
    }
    effect->getProgramName(text);
    allocationHook::stopCounting();
    EXPECT_EQ(allocationHook::allocationCount(), 0);
}
