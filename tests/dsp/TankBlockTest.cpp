// The tank's block step against its one-sample steps: two tanks built and set alike, one run
// through processBlock in blocks of uneven length, the other through processLeft and
// processRight sample by sample, must give the same bits on both sides, with the settings
// changed between blocks as a host changes them between process calls.

#include "dsp/CModComb.h"
#include "dsp/CReverbTank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

namespace
{
uint32_t bitsOf(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

struct CBlockCase
{
    float size;
    float rate;
    bool tremolo;
};

void PrintTo(const CBlockCase& c, std::ostream* os)
{
    *os << "size " << c.size << " at " << c.rate << (c.tremolo ? " with tremolo" : "");
}

std::unique_ptr<CReverbTank> makeTank(const CBlockCase& c)
{
    auto tank = std::make_unique<CReverbTank>(44100.0f, c.size);
    EXPECT_TRUE(tank->setSampleRate(c.rate));
    return tank;
}

// A new random setting of each kind, the damping often at its ends (0 holds no state, 1 holds
// the state and takes nothing from the buffer).
void applyRandomSettings(std::mt19937& rng, bool tremolo, CReverbTank& a, CReverbTank& b)
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float decay = unit(rng);
    const float pick = unit(rng);
    const float damping = pick < 0.3f ? 0.0f : (pick < 0.6f ? 1.0f : 0.08f * unit(rng));
    const float speed = 0.05f + 0.95f * unit(rng);
    const float rate = tremolo ? 0.5f * unit(rng) + 1e-3f : 0.0f;
    const float depth = 0.8f * unit(rng);
    for (CReverbTank* tank : {&a, &b})
    {
        tank->setDecay(decay);
        tank->damping.store(damping);
        tank->update();
        tank->setModSpeed(speed);
        tank->setTremoloRate(rate);
        tank->setTremoloDepth(depth);
    }
}

class CTankBlock : public testing::TestWithParam<CBlockCase>
{
};
} // namespace

TEST_P(CTankBlock, BlocksGiveTheBitsOfOneSampleSteps)
{
    const CBlockCase& c = GetParam();
    auto blocks = makeTank(c);
    auto samples = makeTank(c);
    std::mt19937 rng(static_cast<uint32_t>(c.size * 1000.0f + c.rate + (c.tremolo ? 1 : 0)));
    std::uniform_real_distribution<float> signal(-1.0f, 1.0f);
    // Shorter than a run, a run, one more, and a long block that spans several runs.
    const int32_t lengths[] = {1, 7, CReverbTank::kRunLength, CReverbTank::kRunLength + 1, 500};
    int32_t done = 0;
    for (int round = 0; done < 4000; ++round)
    {
        applyRandomSettings(rng, c.tremolo, *blocks, *samples);
        const int32_t n = lengths[round % 5];
        std::vector<float> left(n);
        std::vector<float> right(n);
        for (int32_t k = 0; k < n; ++k)
        {
            // Silence now and then, so that the tail is compared too.
            left[k] = round % 4 == 3 ? 0.0f : signal(rng);
            right[k] = round % 4 == 3 ? 0.0f : signal(rng);
        }
        std::vector<float> outLeft(n);
        std::vector<float> outRight(n);
        blocks->processBlock(left.data(), right.data(), outLeft.data(), outRight.data(), n);
        for (int32_t k = 0; k < n; ++k)
        {
            const float l = samples->processLeft(left[k]);
            const float r = samples->processRight(right[k]);
            ASSERT_EQ(bitsOf(outLeft[k]), bitsOf(l)) << "left, sample " << done + k;
            ASSERT_EQ(bitsOf(outRight[k]), bitsOf(r)) << "right, sample " << done + k;
        }
        done += n;
    }
}

// The output may be the input: the effect runs the tank in place.
TEST(CTankBlockInPlace, InPlaceGivesTheSameBits)
{
    CReverbTank apart(44100.0f, 0.88f);
    CReverbTank inPlace(44100.0f, 0.88f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> signal(-1.0f, 1.0f);
    std::vector<float> left(3000);
    std::vector<float> right(3000);
    for (std::size_t k = 0; k < left.size(); ++k)
    {
        left[k] = signal(rng);
        right[k] = signal(rng);
    }
    std::vector<float> outLeft(left.size());
    std::vector<float> outRight(right.size());
    apart.processBlock(left.data(), right.data(), outLeft.data(), outRight.data(), 3000);
    inPlace.processBlock(left.data(), right.data(), left.data(), right.data(), 3000);
    for (std::size_t k = 0; k < left.size(); ++k)
    {
        ASSERT_EQ(bitsOf(left[k]), bitsOf(outLeft[k])) << k;
        ASSERT_EQ(bitsOf(right[k]), bitsOf(outRight[k])) << k;
    }
}

namespace
{
struct CCombRunCase
{
    const char* name;
    double depth;
    float rate;
    int32_t length;
    float increment;
};

std::unique_ptr<CModComb> makeComb(const CCombRunCase& c)
{
    auto comb = std::make_unique<CModComb>();
    EXPECT_TRUE(comb->setDelayTable(c.depth, c.rate));
    EXPECT_TRUE(comb->setLength(c.length));
    comb->feedback.store(0.9f);
    comb->dampPole.store(0.3f);
    comb->dampGain.store(0.7f);
    comb->lfoIncrement.store(c.increment);
    return comb;
}
} // namespace

// One comb through runs of uneven length against the same comb stepped sample by sample: the
// lanes' neighbouring reads, their scattered reads where the delay's whole part changes within
// four samples or the ring wraps, and the one-sample fallbacks (a buffer shorter than a run, a
// depth beyond the table's base delay) must all give the same bits, output and state.
TEST(CCombRuns, RunsGiveTheBitsOfOneSampleSteps)
{
    const CCombRunCase cases[] = {
        {"the tank's setting", 22.5, 44100.0f, 1116, 1.5e-5f},
        {"the highest rate, the longest reach", 25.5, 768000.0f, 20000, 7e-5f},
        {"a fast LFO: the whole part changes every few samples", 25.5, 192000.0f, 3000, 2e-3f},
        {"a buffer shorter than a run", 18.0, 44100.0f, 10, 1e-4f},
        {"a depth beyond the base delay", 60.0, 44100.0f, 500, 1e-3f},
    };
    for (const CCombRunCase& c : cases)
    {
        auto runs = makeComb(c);
        auto samples = makeComb(c);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> signal(-1.0f, 1.0f);
        const int32_t lengths[] = {CModComb::kMaxRun, 9, CModComb::kLanesFrom, 33, 70};
        for (int round = 0; round < 150; ++round)
        {
            const int32_t n = lengths[round % 5];
            std::vector<float> x(n);
            for (float& v : x)
                v = signal(rng);
            std::vector<float> sum(n, 0.25f);
            runs->processAdding(x.data(), sum.data(), n);
            for (int32_t k = 0; k < n; ++k)
            {
                const float expected = 0.25f + samples->process(x[k]);
                ASSERT_EQ(bitsOf(sum[k]), bitsOf(expected)) << c.name << ", round " << round;
            }
        }
        EXPECT_EQ(bitsOf(runs->dampState), bitsOf(samples->dampState)) << c.name;
        EXPECT_EQ(bitsOf(runs->lfoPhase), bitsOf(samples->lfoPhase)) << c.name;
        EXPECT_EQ(runs->historyIndex, samples->historyIndex) << c.name;
        EXPECT_EQ(runs->index, samples->index) << c.name;
    }
}

namespace
{
std::vector<CBlockCase> everySizeRateAndTremolo()
{
    std::vector<CBlockCase> cases;
    for (float size : {0.4f, 0.5f, 0.6f, 0.8f, 0.88f, 0.92f, 1.0f, 1.025f, 1.045f})
        for (float rate : {44100.0f, 192000.0f})
            for (bool tremolo : {false, true})
                cases.push_back({size, rate, tremolo});
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Tanks, CTankBlock, testing::ValuesIn(everySizeRateAndTremolo()));
