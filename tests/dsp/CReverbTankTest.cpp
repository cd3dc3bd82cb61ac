#include "dsp/CReverbTank.h"
#include "dsp/SharedDelayTables.h"

#include "tests/support/AllocationHook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
std::unique_ptr<CReverbTank> makeTank(float size, float rate = 44100.0f)
{
    return std::make_unique<CReverbTank>(rate, size);
}

struct CLengths
{
    std::vector<int32_t> combsLeft, combsRight, allpassesLeft, allpassesRight;
    bool operator==(const CLengths& o) const
    {
        return combsLeft == o.combsLeft && combsRight == o.combsRight &&
               allpassesLeft == o.allpassesLeft && allpassesRight == o.allpassesRight;
    }
};

CLengths lengthsOf(const CReverbTank& tank)
{
    CLengths l;
    for (const CModComb& c : tank.combsLeft)
        l.combsLeft.push_back(c.length);
    for (const CModComb& c : tank.combsRight)
        l.combsRight.push_back(c.length);
    for (const CAllpass& a : tank.allpassesLeft)
        l.allpassesLeft.push_back(a.length);
    for (const CAllpass& a : tank.allpassesRight)
        l.allpassesRight.push_back(a.length);
    return l;
}

// Runs a stereo impulse followed by silence; returns left and right interleaved.
std::vector<float> render(CReverbTank& tank, int count, float first = 1.0f)
{
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
    {
        const float x = i == 0 ? first : 0.0f;
        out.push_back(tank.processLeft(x));
        out.push_back(tank.processRight(x));
    }
    return out;
}
} // namespace

TEST(CReverbTank, LengthsFollowSizeAndRate)
{
    struct Case
    {
        float size;
        CLengths lengths;
    };
    const Case cases[] = {
        // The last two left combs are one short of the table: 1557 * 44100 and 1617 * 44100
        // are not exact in single precision.
        {1.0f,
         {{1116, 1188, 1277, 1356, 1422, 1491, 1556, 1616},
          {1166, 1238, 1327, 1406, 1472, 1540, 1607, 1667},
          {579, 464, 364, 248},
          {556, 441, 341, 225}}},
        {0.4f,
         {{446, 475, 510, 542, 568, 596, 622, 646},
          {496, 525, 560, 592, 618, 646, 672, 696},
          {579, 464, 364, 248},
          {556, 441, 341, 225}}},
    };
    for (const Case& c : cases)
    {
        auto tank = makeTank(c.size);
        EXPECT_TRUE(tank->isAllocated());
        EXPECT_TRUE(lengthsOf(*tank) == c.lengths) << "size " << c.size;
    }
}

TEST(CReverbTank, NewTankState)
{
    auto tank = makeTank(0.88f);
    EXPECT_EQ(tank->sampleRate, 44100.0f);
    EXPECT_EQ(tank->sizeFactor, 0.88f);
    EXPECT_EQ(tank->decay.load(), 0.5f);
    EXPECT_EQ(tank->decayScaled.load(), 0.5f * 0.252f + 0.7f);
    EXPECT_EQ(tank->damping.load(), 0.2f);
    EXPECT_EQ(tank->modSpeed.load(), 0.1f);
    EXPECT_EQ(tank->inputGain.load(), 0.075f);
    for (const CModComb* side : {tank->combsLeft, tank->combsRight})
    {
        for (int i = 0; i < kTankCombs; ++i)
        {
            EXPECT_EQ(side[i].feedback.load(), 0.88f * tank->decayScaled.load());
            EXPECT_EQ(side[i].dampPole.load(), 0.2f);
            EXPECT_EQ(side[i].dampGain.load(), 0.8f);
            EXPECT_EQ(side[i].lfoPhase, 0.0f);
            EXPECT_EQ(side[i].index, 0);
            EXPECT_EQ(side[i].tableRate, 44100.0f);
        }
    }
    EXPECT_EQ(tank->combsLeft[0].lfoRate, double(3e-5f));
    EXPECT_EQ(tank->combsRight[0].lfoRate, double(7e-5f));
    EXPECT_EQ(tank->combsLeft[4].modDepth, 18.0);
    EXPECT_EQ(tank->combsRight[7].modDepth, 25.5);
    for (const CAllpass& a : tank->allpassesLeft)
        EXPECT_EQ(a.feedback.load(), 0.5f);
    for (const CTankTremolo* t : {&tank->tremoloLeft, &tank->tremoloRight})
    {
        EXPECT_EQ(t->rate.load(), 0.0f);
        EXPECT_EQ(t->depth.load(), 0.0f);
        EXPECT_EQ(t->offset.load(), 1.0f);
        EXPECT_EQ(t->sampleRate.load(), 44100.0f);
    }
}

TEST(CReverbTank, ImpulseReachesTheOutputThroughTheFirstCombAndFourAllpasses)
{
    auto tank = makeTank(1.0f);
    std::vector<float> out = render(*tank, 1200);
    // 0.075 from the first comb, times -0.5 at each allpass.
    for (int i = 0; i < 1116; ++i)
        ASSERT_EQ(out[2 * i], 0.0f) << "left " << i;
    EXPECT_EQ(out[2 * 1116], 0.0046875f);
    for (int i = 0; i < 1166; ++i)
        ASSERT_EQ(out[2 * i + 1], 0.0f) << "right " << i;
    EXPECT_EQ(out[2 * 1166 + 1], 0.0046875f);
}

TEST(CReverbTank, DecayShapeDependsOnTheRoomSize)
{
    struct Case
    {
        float size;
        float atHalf;
    };
    const Case cases[] = {
        {0.4f, 0.826f}, {0.88f, 0.826f}, {1.0f, 0.826f}, {1.025f, 0.91938f}, {1.045f, 0.94342f}};
    for (const Case& c : cases)
    {
        auto tank = makeTank(c.size);
        tank->setDecay(0.5f);
        EXPECT_NEAR(tank->decayScaled.load(), c.atHalf, 2e-5f) << c.size;
        EXPECT_EQ(tank->combsRight[3].feedback.load(), c.size * tank->decayScaled.load());
        tank->setDecay(0.0f);
        EXPECT_EQ(tank->decayScaled.load(), 0.7f) << c.size;
        tank->setDecay(1.0f);
        EXPECT_EQ(tank->decayScaled.load(), 0.952f) << c.size;
        EXPECT_EQ(tank->decay.load(), 1.0f);
    }
    auto largest = makeTank(1.045f);
    largest->setDecay(0.5f);
    EXPECT_NEAR(largest->combsLeft[0].feedback.load(), 0.98587f, 2e-5f);
    largest->setDecay(1.0f);
    EXPECT_NEAR(largest->combsLeft[0].feedback.load(), 0.99484f, 2e-5f);
}

TEST(CReverbTank, DampingReachesTheCombsThroughUpdate)
{
    auto tank = makeTank(1.0f);
    tank->damping.store(0.08f);
    EXPECT_EQ(tank->combsLeft[2].dampPole.load(), 0.2f);
    tank->update();
    for (const CModComb* side : {tank->combsLeft, tank->combsRight})
    {
        EXPECT_EQ(side[2].dampPole.load(), 0.08f);
        EXPECT_EQ(side[2].dampGain.load(), 1.0f - 0.08f);
    }
}

TEST(CReverbTank, ModulationSpeedSetsEachCombsCycle)
{
    auto tank = makeTank(1.0f);
    // At 44.1 kHz and speed 0.1, the comb of rate 3e-5 sweeps once in about 3.8 s ...
    EXPECT_NEAR(0.5 / tank->combsLeft[0].lfoIncrement.load() / 44100.0, 3.78, 0.01);
    tank->setModSpeed(1.0f);
    EXPECT_EQ(tank->modSpeed.load(), 1.0f);
    EXPECT_EQ(tank->combsRight[0].modSpeed.load(), 1.0f);
    // ... and at speed 1 the comb of rate 7e-5 in about 0.16 s.
    EXPECT_NEAR(0.5 / tank->combsLeft[7].lfoIncrement.load() / 44100.0, 0.162, 0.001);
    EXPECT_EQ(tank->combsLeft[7].lfoIncrement.load(), tank->combsRight[0].lfoIncrement.load());
}

TEST(CReverbTank, TremoloRunsOnlyWhileItsRateIsAboveZero)
{
    auto plain = makeTank(1.0f);
    auto off = makeTank(1.0f);
    auto noDepth = makeTank(1.0f);
    off->setTremoloDepth(0.8f);    // deep, but not running
    noDepth->setTremoloRate(0.3f); // running, but its gain is exactly 1
    EXPECT_EQ(noDepth->tremoloRate.load(), 0.3f);
    EXPECT_EQ(noDepth->tremoloLeft.increment.load(), (0.3f + 0.3f) * 0.0001f);
    EXPECT_EQ(off->tremoloRight.offset.load(), 1.0f - 0.8f);
    EXPECT_EQ(off->tremoloDepth.load(), 0.8f);

    const std::vector<float> reference = render(*plain, 3000);
    EXPECT_EQ(render(*off, 3000), reference);
    EXPECT_EQ(off->tremoloLeft.phase, 0.0f);
    EXPECT_EQ(render(*noDepth, 3000), reference);
    EXPECT_GT(noDepth->tremoloLeft.phase, 0.0f);

    // Rate above 0 with depth: the gain dips, so the tail differs.
    off->setTremoloRate(0.5f);
    off->clear();
    EXPECT_NE(render(*off, 3000), reference);
}

TEST(CReverbTank, ClearSilencesButKeepsPositionsAndPhases)
{
    auto tank = makeTank(0.6f);
    tank->setTremoloRate(0.2f);
    tank->setTremoloDepth(0.5f);
    render(*tank, 5000);
    const CModComb& comb = tank->combsRight[5];
    const int32_t index = comb.index;
    const int32_t historyIndex = comb.historyIndex;
    const float phase = comb.lfoPhase;
    const float dampState = comb.dampState;
    const float tremoloPhase = tank->tremoloLeft.phase;
    const int32_t allpassIndex = tank->allpassesLeft[1].index;

    tank->clear();
    EXPECT_EQ(comb.index, index);
    EXPECT_EQ(comb.historyIndex, historyIndex);
    EXPECT_EQ(comb.lfoPhase, phase);
    EXPECT_EQ(comb.dampState, dampState);
    EXPECT_EQ(tank->tremoloLeft.phase, tremoloPhase);
    EXPECT_EQ(tank->allpassesLeft[1].index, allpassIndex);
    for (int i = 0; i < comb.length; ++i)
        ASSERT_EQ(comb.buffer[i], 0.0f);
    for (float h : comb.history)
        ASSERT_EQ(h, 0.0f);
    for (int i = 0; i < tank->allpassesLeft[1].length; ++i)
        ASSERT_EQ(tank->allpassesLeft[1].buffer[i], 0.0f);
    // Silence in: silence out, apart from what the damping states still hold.
    std::vector<float> out = render(*tank, 3000, 0.0f);
    for (float x : out)
        ASSERT_LT(std::fabs(x), 1e-3f);
}

// Clearing a tank that a NaN reached must leave nothing that refills it: a room switch and
// back once kept a NaN tremolo phase and stayed silent for good. Valid phases and states stay
// (above); ones no step could have left start again from 0, so the cleared tank renders
// exactly what a new one renders.
TEST(CReverbTank, ClearGivesAPoisonedTankACleanStart)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto fresh = makeTank(0.88f);
    auto poisoned = makeTank(0.88f);
    for (CReverbTank* t : {fresh.get(), poisoned.get()})
    {
        t->setTremoloRate(0.3f);
        t->setTremoloDepth(0.6f);
    }
    poisoned->tremoloLeft.phase = nan;
    poisoned->tremoloRight.phase = -3.0f;
    poisoned->combsLeft[2].dampState = nan;
    poisoned->combsRight[7].dampState = -std::numeric_limits<float>::infinity();
    poisoned->combsRight[1].lfoPhase = nan;
    poisoned->combsLeft[0].buffer[5] = nan;
    poisoned->combsLeft[0].history[9] = nan;
    poisoned->allpassesRight[3].buffer[0] = nan;

    poisoned->clear();
    EXPECT_EQ(poisoned->tremoloLeft.phase, 0.0f);
    EXPECT_EQ(poisoned->tremoloRight.phase, 0.0f);
    EXPECT_EQ(poisoned->combsLeft[2].dampState, 0.0f);
    EXPECT_EQ(poisoned->combsRight[1].lfoPhase, 0.0f);
    EXPECT_EQ(render(*poisoned, 4000), render(*fresh, 4000));
}

TEST(CReverbTank, SampleRateRoundTripDerivesFromTheCurrentLengths)
{
    auto tank = makeTank(1.0f);
    ASSERT_TRUE(tank->setSampleRate(48000.0f));
    EXPECT_EQ(tank->combsLeft[0].length, 1214);
    EXPECT_EQ(tank->sampleRate, 48000.0f);
    EXPECT_EQ(tank->tremoloLeft.sampleRate.load(), 48000.0f);
    EXPECT_EQ(tank->combsRight[6].tableRate, 48000.0f);
    EXPECT_NEAR(tank->combsRight[6].delayTable[0], 50.0f * 48000.0f / 44100.0f, 1e-4f);
    ASSERT_TRUE(tank->setSampleRate(44100.0f));
    EXPECT_EQ(tank->combsLeft[0].length, 1115);
    EXPECT_EQ(tank->allpassesRight[3].length, 224);
    EXPECT_EQ(tank->combsRight[6].tableRate, 44100.0f);
}

TEST(CReverbTank, SameSampleRateChangesNothing)
{
    auto tank = makeTank(1.0f);
    render(*tank, 5000);
    const CModComb& comb = tank->combsLeft[0];
    const float* buffer = comb.buffer;
    const std::vector<float> contents(comb.buffer, comb.buffer + comb.length);
    ASSERT_NE(contents, std::vector<float>(contents.size(), 0.0f));
    EXPECT_TRUE(tank->setSampleRate(44100.0f));
    EXPECT_EQ(comb.buffer, buffer);
    EXPECT_EQ(std::vector<float>(comb.buffer, comb.buffer + comb.length), contents);
}

TEST(CReverbTank, TankBelowCdRateKeepsItsTablesAt44100)
{
    auto tank = makeTank(1.0f, 22050.0f);
    EXPECT_EQ(tank->combsLeft[0].length, 558);
    for (const CModComb& comb : tank->combsLeft)
    {
        EXPECT_EQ(comb.tableRate, 44100.0f);
        EXPECT_EQ(comb.delayTable[0], 50.0f);
    }
    EXPECT_EQ(tank->tremoloLeft.sampleRate.load(), 22050.0f);
}

TEST(CReverbTank, UnusableSampleRatesAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto tank = makeTank(1.0f);
    const CLengths before = lengthsOf(*tank);
    for (float rate : {0.0f, -48000.0f, nan, inf, 1e7f})
    {
        EXPECT_FALSE(tank->setSampleRate(rate)) << rate;
        EXPECT_EQ(tank->sampleRate, 44100.0f);
        EXPECT_TRUE(lengthsOf(*tank) == before);
        // A new tank at such a rate works at 44100 Hz instead.
        auto made = makeTank(1.0f, rate);
        EXPECT_EQ(made->sampleRate, 44100.0f) << rate;
        EXPECT_TRUE(lengthsOf(*made) == before);
    }
}

TEST(CReverbTank, RefusedBufferKeepsTheWholeTankAtItsOldRate)
{
    auto tank = makeTank(1.0f);
    auto twin = makeTank(1.0f);
    const CLengths before = lengthsOf(*tank);
    const float* table = tank->combsRight[3].delayTable;
    // The three new delay tables come first, then the 24 new buffers: let some through, then
    // refuse one.
    for (int succeed : {0, 1, 2, 3, 8, 26})
    {
        CFailingAllocation failing(succeed);
        EXPECT_FALSE(tank->setSampleRate(96000.0f)) << succeed;
        EXPECT_EQ(failing.refused(), 1);
        EXPECT_EQ(liveDelayTables(), 3) << "the new rate's tables are handed back";
    }
    EXPECT_EQ(tank->sampleRate, 44100.0f);
    EXPECT_TRUE(lengthsOf(*tank) == before);
    EXPECT_EQ(tank->combsLeft[0].tableRate, 44100.0f);
    EXPECT_EQ(tank->combsRight[3].delayTable, table);
    EXPECT_EQ(render(*tank, 3000), render(*twin, 3000));
}

// Every tank at one rate reads the same three tables; a tank at another rate has its own three,
// and the tables of a rate go when the last tank at that rate moves on or is destroyed.
TEST(CReverbTank, TanksShareTheirDelayTablesByDepthAndRate)
{
    ASSERT_EQ(liveDelayTables(), 0);
    auto small = makeTank(0.4f);
    auto large = makeTank(1.045f);
    EXPECT_EQ(liveDelayTables(), 3);
    for (int i = 0; i < kTankCombs; ++i)
    {
        EXPECT_EQ(small->combsLeft[i].delayTable, large->combsLeft[i].delayTable);
        EXPECT_EQ(small->combsRight[i].delayTable, large->combsRight[0].delayTable);
    }
    EXPECT_EQ(small->combsLeft[3].delayTable, small->combsLeft[0].delayTable);
    EXPECT_NE(small->combsLeft[4].delayTable, small->combsLeft[3].delayTable);
    EXPECT_NE(small->combsRight[0].delayTable, small->combsLeft[0].delayTable);

    ASSERT_TRUE(small->setSampleRate(96000.0f));
    EXPECT_EQ(liveDelayTables(), 6);
    EXPECT_NE(small->combsLeft[0].delayTable, large->combsLeft[0].delayTable);
    EXPECT_NEAR(small->combsLeft[0].delayTable[0], 50.0f * 96000.0f / 44100.0f, 1e-4f);
    // The larger tank still renders from its own tables: as a fresh tank does.
    auto fresh = makeTank(1.045f);
    EXPECT_EQ(render(*large, 4000), render(*fresh, 4000));
    ASSERT_TRUE(large->setSampleRate(96000.0f));
    ASSERT_TRUE(fresh->setSampleRate(96000.0f));
    EXPECT_EQ(liveDelayTables(), 3);
    EXPECT_EQ(small->combsRight[5].delayTable, large->combsRight[5].delayTable);

    small.reset();
    large.reset();
    EXPECT_EQ(liveDelayTables(), 3);
    fresh.reset();
    EXPECT_EQ(liveDelayTables(), 0);
}

TEST(CReverbTank, RefusedBufferAtConstructionIsReported)
{
    for (int succeed : {0, 11, 23})
    {
        std::unique_ptr<CReverbTank> tank;
        {
            CFailingAllocation failing(succeed);
            tank = makeTank(1.0f);
        }
        EXPECT_FALSE(tank->isAllocated()) << succeed;
        // Still safe to run: the missing block passes its input through.
        std::vector<float> out = render(*tank, 2000);
        for (float x : out)
            ASSERT_TRUE(std::isfinite(x));
    }
}

TEST(CReverbTank, RunsAtCdAndHighRatesOnSilenceImpulseAndFullScaleNoise)
{
    for (float rate : {44100.0f, 192000.0f})
    {
        auto tank = makeTank(1.045f);
        ASSERT_TRUE(tank->setSampleRate(rate));
        tank->setDecay(1.0f);
        tank->setTremoloRate(0.5f);
        tank->setTremoloDepth(0.8f);
        tank->setModSpeed(1.0f);

        for (float x : render(*tank, 2000, 0.0f))
            ASSERT_EQ(x, 0.0f) << rate;

        tank->clear();
        const std::vector<float> impulse = render(*tank, 12000);
        int first = 0;
        while (impulse[2 * first] == 0.0f)
            ++first;
        EXPECT_EQ(first, tank->combsLeft[0].length) << rate;

        std::mt19937 rng(9);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        for (int i = 0; i < int(rate); ++i)
        {
            const float left = tank->processLeft(dist(rng));
            const float right = tank->processRight(dist(rng));
            ASSERT_TRUE(std::fabs(left) < 50.0f && std::fabs(right) < 50.0f) << rate << " " << i;
        }
    }
}

// Settings far outside what the parameters give (a host value far outside 0..1) once made the
// tank diverge, and a diverged tank holds infinities for good. Decay, damping and tremolo depth
// are now limited to where it stays stable, modulation speed and tremolo rate are safe anyway.
TEST(CReverbTank, SettingsOutsideTheirRangesKeepTheTankStable)
{
    struct Case
    {
        const char* name;
        void (*apply)(CReverbTank&, float);
        float value;
    };
    const auto decay = [](CReverbTank& t, float x) { t.setDecay(x); };
    const auto damping = [](CReverbTank& t, float x)
    {
        t.damping.store(x);
        t.update();
    };
    const auto depth = [](CReverbTank& t, float x)
    {
        t.setTremoloRate(0.5f);
        t.setTremoloDepth(x);
    };
    const auto speed = [](CReverbTank& t, float x) { t.setModSpeed(x); };
    const auto rate = [](CReverbTank& t, float x) { t.setTremoloRate(x); };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"decay", decay, 2.0f},     {"decay", decay, -1.0f},     {"decay", decay, 1e30f},
        {"decay", decay, nan},      {"damping", damping, 8e28f}, {"damping", damping, -1.0f},
        {"damping", damping, 1.5f}, {"damping", damping, nan},   {"depth", depth, 1e30f},
        {"depth", depth, -1e30f},   {"depth", depth, inf},       {"speed", speed, -0.9f},
        {"speed", speed, 1e30f},    {"speed", speed, nan},       {"rate", rate, 1e30f},
        {"rate", rate, inf},
    };
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (const Case& c : cases)
    {
        auto tank = makeTank(1.045f); // the largest room has the strongest feedback
        c.apply(*tank, c.value);
        for (int i = 0; i < 3 * 44100; ++i)
        {
            const float x = i < 44100 ? dist(rng) : 0.0f;
            const float left = tank->processLeft(x);
            const float right = tank->processRight(x);
            if (!(std::fabs(left) < 50.0f && std::fabs(right) < 50.0f))
            {
                ADD_FAILURE() << c.name << " " << c.value << " diverged at sample " << i;
                break;
            }
        }
    }
}
