#include "AllocationHook.h"
#include "TestHost.h"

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

// The allocations of one complete construction, with where each tank object was allocated.
struct ConstructionTrace
{
    long count = 0;
    std::vector<long> tankOrdinals;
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
        if (allocationHook::allocationSize(i) == sizeof(CReverbTank))
            trace.tankOrdinals.push_back(i);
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
