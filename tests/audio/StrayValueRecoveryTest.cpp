// A host thread throws values far outside 0..1 at one parameter, many times and fast, while
// audio runs on another thread, then sends the parameter's sane value again. Whatever the
// audio thread derived in between (phases, steps, coefficients, gains, smoothers, the
// limiter's follower) must come back: every channel plays again, and once the tail has turned
// over the output carries the energy of a new instance's. One such stray value once left the
// pulsation's phase NaN, which filled the tank and kept that channel silent for good.

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace
{

constexpr std::size_t kBlock = 64;
constexpr std::size_t kRate = 44100;
constexpr float kLevel = 0.25f; // noise level of the input

// Endless deterministic noise, handed out in blocks.
class CNoiseStream
{
public:
    explicit CNoiseStream(uint32_t seed) : state(seed) {}

    void fill(CBlock& block)
    {
        for (std::size_t i = 0; i < block.frames(); ++i)
        {
            block.left[i] = next();
            block.right[i] = next();
        }
    }

private:
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return kLevel * (static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f);
    }
    uint32_t state;
};

struct CEnergy
{
    double left = 0.0;
    double right = 0.0;
};

// Renders `seconds` of the stream in blocks; returns the mean square of each output channel.
CEnergy renderNoise(Duskmere& effect, CNoiseStream& stream, double seconds)
{
    CBlock in(kBlock);
    CBlock out(kBlock);
    const std::size_t blocks = static_cast<std::size_t>(seconds * kRate) / kBlock;
    CEnergy energy;
    for (std::size_t b = 0; b < blocks; ++b)
    {
        stream.fill(in);
        effect.processReplacing(in.pointers(), out.pointers(), kBlock);
        for (std::size_t n = 0; n < kBlock; ++n)
        {
            energy.left += double(out.left[n]) * out.left[n];
            energy.right += double(out.right[n]) * out.right[n];
        }
    }
    energy.left /= double(blocks * kBlock);
    energy.right /= double(blocks * kBlock);
    return energy;
}

double decibels(double ratio)
{
    return 10.0 * std::log10(ratio);
}

const float kStrayValues[] = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              1e30f,
                              -1.0f,
                              200.0f,
                              std::numeric_limits<float>::denorm_min()};

// How long the output needs after the sane value: the smoothers move at most one small step
// per sample, and the limiter lets a raised peak go by half its excess every 3.25 s.
constexpr double kCatchUpSeconds = 3.0;
constexpr double kTurnOverSeconds = 20.0;
constexpr double kWindowSeconds = 3.0;

// A sanitizer build checks the sharing while the stray values arrive; the long renders that
// show the energy back are left to the plain builds, where they take a second, not minutes.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCompareEnergy = false;
#else
constexpr bool kCompareEnergy = true;
#endif

class StrayValueRecovery : public testing::TestWithParam<int>
{
};

} // namespace

TEST_P(StrayValueRecovery, EveryChannelPlaysAgainWithTheEnergyOfANewInstance)
{
    const int index = GetParam();
    auto effect = makeEffect();
    recomputeDelays(*effect);
    const float sane = effect->getParameter(index);

    // Audio on its own thread from the start; the stray values arrive while it runs.
    CNoiseStream stream(7);
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::thread audio(
        [&]
        {
            CBlock in(kBlock);
            CBlock out(kBlock);
            while (!stop.load())
            {
                stream.fill(in);
                effect->processReplacing(in.pointers(), out.pointers(), kBlock);
                blocks.fetch_add(1);
            }
        });

    // Each stray value followed by the sane one, as a host that sends a value and corrects it
    // does, and the timer's recomputations in between; for at least 400 blocks of audio.
    while (blocks.load() < 20)
        std::this_thread::yield();
    const long until = blocks.load() + 400;
    for (int round = 0; blocks.load() < until || round < 2000; ++round)
    {
        for (float value : kStrayValues)
        {
            effect->setParameter(index, value);
            effect->setParameter(index, sane);
        }
        if (round % 64 == 0)
            recomputeDelays(*effect);
    }
    for (float value : kStrayValues)
        effect->setParameter(index, value);
    effect->setParameter(index, sane);
    stop.store(true);
    audio.join();

    // The timer would recompute the delay lines after the last change.
    recomputeDelays(*effect);
    const CEnergy caughtUp = renderNoise(*effect, stream, kCatchUpSeconds);
    EXPECT_GT(caughtUp.left, 1e-6) << "left silent";
    EXPECT_GT(caughtUp.right, 1e-6) << "right silent";
    if (!kCompareEnergy)
        return;

    renderNoise(*effect, stream, kTurnOverSeconds);
    const CEnergy after = renderNoise(*effect, stream, kWindowSeconds);

    auto fresh = makeEffect();
    recomputeDelays(*fresh);
    CNoiseStream freshStream(7);
    renderNoise(*fresh, freshStream, kCatchUpSeconds + kTurnOverSeconds);
    const CEnergy expected = renderNoise(*fresh, freshStream, kWindowSeconds);
    EXPECT_NEAR(decibels(after.left / expected.left), 0.0, 0.5) << "left";
    EXPECT_NEAR(decibels(after.right / expected.right), 0.0, 0.5) << "right";
}

// The sample rate is a setting too: a host that sends one the tanks refuse, or a rate they
// take and then 44100 Hz again, must find the effect sounding as a new one once it is back.
TEST(StraySampleRateRecovery, NothingIsLeftBehindOnceTheRateIsBack)
{
    const float rates[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           0.0f,
                           -44100.0f,
                           1e-30f,
                           1e30f,
                           1e6f,
                           8000.0f,
                           768000.0f,
                           48000.0f};
    auto fresh = makeEffect();
    recomputeDelays(*fresh);
    CNoiseStream freshStream(3);
    const CEnergy expected = renderNoise(*fresh, freshStream, kTurnOverSeconds);
    for (float rate : rates)
    {
        auto effect = makeEffect();
        recomputeDelays(*effect);
        CNoiseStream stream(3);
        renderNoise(*effect, stream, 0.5);
        effect->suspend();
        effect->setSampleRate(rate);
        effect->resume();
        recomputeDelays(*effect);
        renderNoise(*effect, stream, 0.5);
        effect->suspend();
        effect->setSampleRate(44100.0f);
        effect->resume();
        recomputeDelays(*effect);
        const CEnergy caughtUp = renderNoise(*effect, stream, kCatchUpSeconds);
        EXPECT_GT(caughtUp.left, 1e-6) << rate;
        EXPECT_GT(caughtUp.right, 1e-6) << rate;
        if (!kCompareEnergy)
            continue;
        const CEnergy after = renderNoise(*effect, stream, kTurnOverSeconds - 4.0);
        EXPECT_NEAR(decibels(after.left / expected.left), 0.0, 0.5) << rate;
        EXPECT_NEAR(decibels(after.right / expected.right), 0.0, 0.5) << rate;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryParameter, StrayValueRecovery, testing::Range(0, kNumParams),
                         [](const testing::TestParamInfo<int>& info)
                         {
                             std::string id = std::to_string(info.param);
                             for (const char* c = parameterTable[info.param].name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     id += *c;
                             return id;
                         });
