#include "AudioTestSupport.h"

#include "dsp/SharedDelayTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

// Instances share their combs' delay tables. Whatever the others do (run at another rate,
// change rate, come and go), an instance must render exactly what it renders alone, and no
// instance may read a table another has let go: the AddressSanitizer build shows any read of
// a freed table, the ThreadSanitizer build any race on the shared ones.

namespace
{
constexpr std::size_t kFrames = 256;
constexpr int kBlocks = 48;

std::unique_ptr<Duskmere> instanceAt(float rate)
{
    auto effect = std::make_unique<Duskmere>(testHostCallback);
    effect->setSampleRate(rate);
    return effect;
}

// Block b of the input that every instance gets: noise bursts, so the tanks ring.
CBlock inputBlock(int b)
{
    return b % 8 < 2 ? noise(kFrames, 0.7f, 1000u + static_cast<uint32_t>(b)) : CBlock(kFrames);
}

CBlock renderNext(Duskmere& effect, int b)
{
    CBlock in = inputBlock(b);
    CBlock out(kFrames);
    effect.processReplacing(in.pointers(), out.pointers(), static_cast<VstInt32>(kFrames));
    return out;
}

std::vector<CBlock> renderAlone(float rate, int count = kBlocks)
{
    auto effect = instanceAt(rate);
    std::vector<CBlock> blocks;
    for (int b = 0; b < count; ++b)
        blocks.push_back(renderNext(*effect, b));
    return blocks;
}
} // namespace

// Three instances, two at 44.1 kHz and one at 96 kHz, rendering block by block in turn and
// destroyed one by one in each of the six orders: the survivors go on exactly as alone.
TEST(SharedTables, InstancesAtTwoRatesRenderAsAloneWhateverOrderTheyGoIn)
{
    const float rates[3] = {44100.0f, 96000.0f, 44100.0f};
    const std::vector<CBlock> alone44 = renderAlone(44100.0f);
    const std::vector<CBlock> alone96 = renderAlone(96000.0f);
    ASSERT_EQ(liveDelayTables(), 0);

    int order[3] = {0, 1, 2};
    do
    {
        std::unique_ptr<Duskmere> instances[3];
        for (int i = 0; i < 3; ++i)
            instances[i] = instanceAt(rates[i]);
        EXPECT_EQ(liveDelayTables(), 6) << "three depths at each of two rates";
        for (int b = 0; b < kBlocks; ++b)
        {
            // One goes after block 12, the next after 24, the last after 36.
            if (b > 0 && b % 12 == 0 && b / 12 <= 3)
                instances[order[b / 12 - 1]].reset();
            for (int i = 0; i < 3; ++i)
            {
                if (instances[i] == nullptr)
                    continue;
                const CBlock out = renderNext(*instances[i], b);
                const CBlock& expected = (rates[i] == 44100.0f ? alone44 : alone96)[b];
                ASSERT_TRUE(identical(out, expected))
                    << "instance " << i << ", block " << b << ", order " << order[0] << order[1]
                    << order[2];
            }
        }
        EXPECT_EQ(liveDelayTables(), 0);
    } while (std::next_permutation(order, order + 3));
}

// One instance renders on its own thread while another thread keeps creating instances,
// moving them through several rates (which builds and frees the tables of those rates and
// shares the running one's) and destroying them.
TEST(SharedTables, RateChangesOfOtherInstancesLeaveARunningOneUntouched)
{
    constexpr int kRunningBlocks = 8 * kBlocks;
    const std::vector<CBlock> alone = renderAlone(44100.0f, kRunningBlocks);
    auto running = instanceAt(44100.0f);
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::thread audio(
        [&]
        {
            for (int b = 0; b < kRunningBlocks; ++b)
            {
                if (!identical(renderNext(*running, b), alone[b]))
                    mismatches.fetch_add(1);
            }
            done.store(true);
        });

    int churned = 0;
    while (!done.load() || churned < 2)
    {
        auto other = instanceAt(48000.0f);
        for (float rate : {96000.0f, 44100.0f, 192000.0f})
        {
            other->setSampleRate(rate);
            renderNext(*other, churned % kBlocks);
        }
        ++churned;
    }
    audio.join();
    std::printf("%d instances came and went while one rendered\n", churned);

    EXPECT_EQ(mismatches.load(), 0);
    running.reset();
    EXPECT_EQ(liveDelayTables(), 0);
}
