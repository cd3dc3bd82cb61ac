#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

// One thread processes audio while others do what hosts and the editor's timer do meanwhile.
// Run under ThreadSanitizer, these show that the sharing is race-free; in every build, that
// the output stays finite and within the limiter's ceiling.

namespace
{
using Clock = std::chrono::steady_clock;

struct CAudioThreadResult
{
    long blocks = 0;
    long badSamples = 0;
};

// Blocks of noise until `stop`; counts samples that are not finite or above the ceiling.
void runAudio(Duskmere& effect, const std::atomic<bool>& stop, CAudioThreadResult& result)
{
    CBlock in = noise(256, 0.9f);
    CBlock out(256);
    while (!stop.load())
    {
        effect.processReplacing(in.pointers(), out.pointers(), 256);
        for (std::size_t n = 0; n < out.frames(); ++n)
        {
            for (float s : {out.left[n], out.right[n]})
            {
                if (!std::isfinite(s) || std::fabs(s) > 0.998f)
                    ++result.badSamples;
            }
        }
        ++result.blocks;
    }
}

// The timer's tick, as far as it concerns the effect: the deferred recomputations with their
// one-tick wait, the meter restart and the hand-over of full captures.
class CTickEmulation
{
public:
    explicit CTickEmulation(Duskmere& e) : effect(e) {}

    void tick()
    {
        if (!effect.earlyTimesDirty.load() && pendingEarly)
        {
            effect.updateEarlyReflectionTimes();
            pendingEarly = false;
        }
        if (!effect.programLoading.load() && effect.earlyTimesDirty.exchange(false))
            pendingEarly = true;
        if (!effect.preDelayDirty.load() && pendingPreDelay)
        {
            effect.updatePreDelay();
            pendingPreDelay = false;
        }
        if (effect.preDelayDirty.exchange(false))
            pendingPreDelay = true;

        effect.meterResetRequest.store(true);
        takeCapture(effect.spectrumEarly, effect.spectrumEarlyCount);
        takeCapture(effect.spectrumLate, effect.spectrumLateCount);
    }

private:
    void takeCapture(const float* capture, std::atomic<int32_t>& count)
    {
        if (count.load(std::memory_order_acquire) == kSpectrumSize)
        {
            for (int n = 0; n < kSpectrumSize; ++n)
                copy[n] = capture[n];
            count.store(0, std::memory_order_release);
        }
    }

    Duskmere& effect;
    bool pendingEarly = false;
    bool pendingPreDelay = false;
    float copy[kSpectrumSize] = {};
};
} // namespace

TEST(AudioStress, AutomationProgramsAndRecomputationsWhileAudioRuns)
{
    auto effect = makeEffect();
    testHost().timeInfo.tempo = 133.0;
    std::atomic<bool> stop{false};
    CAudioThreadResult audio;
    std::thread audioThread(runAudio, std::ref(*effect), std::cref(stop), std::ref(audio));

    std::thread automation(
        [&]
        {
            std::mt19937 random(1);
            std::uniform_int_distribution<int> index(0, kNumParams - 1);
            std::uniform_real_distribution<float> value(0.0f, 1.0f);
            while (!stop.load())
            {
                // Room size and tempo sync often, so that switches and sync changes meet the
                // audio routine and the recomputations.
                const int i =
                    random() % 4 == 0 ? (random() % 2 ? kParamType : kParamLrSync) : index(random);
                effect->setParameter(i, value(random));
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    std::thread programs(
        [&]
        {
            std::mt19937 random(2);
            while (!stop.load())
            {
                effect->setProgram(static_cast<VstInt32>(random() % kNumPrograms));
                std::this_thread::sleep_for(std::chrono::milliseconds(7));
            }
        });
    std::thread timer(
        [&]
        {
            CTickEmulation tick(*effect);
            while (!stop.load())
            {
                tick.tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });

    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    stop.store(true);
    for (std::thread* t : {&audioThread, &automation, &programs, &timer})
        t->join();

    EXPECT_GT(audio.blocks, 10);
    EXPECT_EQ(audio.badSamples, 0);
}

TEST(AudioStress, SampleRateChangesWhileAudioAndAutomationRun)
{
    // A host that sends the rate without suspending the effect first: the blocks that meet the
    // change come out silent, nothing crashes and nothing reads a buffer being replaced.
    auto effect = makeEffect();
    std::atomic<bool> stop{false};
    CAudioThreadResult audio;
    std::thread audioThread(runAudio, std::ref(*effect), std::cref(stop), std::ref(audio));
    std::thread automation(
        [&]
        {
            std::mt19937 random(3);
            while (!stop.load())
            {
                const int i = random() % 2 ? kParamDecay : kParamWarp;
                effect->setParameter(i, static_cast<float>(random() % 1000) / 1000.0f);
                effect->updatePreDelay();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });

    for (float rate : {48000.0f, 22050.0f, 96000.0f, 44100.0f})
    {
        effect->setSampleRate(rate);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stop.store(true);
    audioThread.join();
    automation.join();

    EXPECT_GT(audio.blocks, 0);
    EXPECT_EQ(audio.badSamples, 0);
    EXPECT_EQ(effect->tanks[4]->sampleRate, 44100.0f);
}
