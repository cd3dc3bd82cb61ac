#include "AudioTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Processes one block and answers how many allocations the audio routine made in it.
long allocationsIn(Duskmere& effect, CBlock& in, CBlock& out, VstInt32 frames)
{
    startCountingAllocations();
    effect.processReplacing(in.pointers(), out.pointers(), frames);
    return stopCountingAllocations();
}
} // namespace

TEST(AudioAllocation, TheCounterSeesAllocationsOfThisThread)
{
    startCountingAllocations();
    void* volatile viaNew = ::operator new(16);
    void* volatile viaMalloc = std::malloc(16);
    const long counted = stopCountingAllocations();
    ::operator delete(viaNew);
    std::free(viaMalloc);
    EXPECT_EQ(counted, 2);
}

TEST(AudioAllocation, NoBlockAllocatesAcrossSizesSyncRatesAndPrograms)
{
    for (float rate : {44100.0f, 96000.0f})
    {
        SCOPED_TRACE(rate);
        auto effect = makeEffect();
        effect->setSampleRate(rate);
        recomputeDelays(*effect);
        CBlock in = noise(512, 0.5f);
        CBlock out(512);
        long total = 0;
        int block = 0;
        for (int sync : {0, 3, 15})
        {
            effect->setParameter(kParamLrSync, syncIndexToValue(sync));
            // Every room size, with a switch at the start of the next block.
            for (int size = 0; size < kNumSizes; ++size)
            {
                effect->setParameter(kParamType, sizeIndexToValue(size));
                testHost().timeInfo.tempo = 100.0 + block;
                total += allocationsIn(*effect, in, out, 512);
                total += allocationsIn(*effect, in, out, 64);
                ++block;
            }
            // Program changes between blocks, then the recomputations the timer makes.
            for (int program : {1, 9, 0})
            {
                effect->setProgram(program);
                total += allocationsIn(*effect, in, out, 512);
            }
            recomputeDelays(*effect);
            total += allocationsIn(*effect, in, out, 512);
            total += allocationsIn(*effect, in, out, 0);
        }
        EXPECT_EQ(total, 0);
    }
}
