#include "dsp/CModComb.h"
#include "dsp/CAllpass.h"
#include "dsp/CTankTremolo.h"
#include "dsp/SharedDelayTables.h"
#include "dsp/TwoPi.h"

#include "tests/support/AllocationHook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
// A comb whose fed-back signal is undamped and whose LFO stands still at phase 0, so the
// modulated delay is exactly delayTable[0] = 50 * tableRate / 44100.
std::unique_ptr<CModComb> steadyComb(int32_t length, float tableRate)
{
    auto comb = std::make_unique<CModComb>();
    EXPECT_TRUE(comb->setDelayTable(comb->modDepth, tableRate));
    comb->dampGain.store(1.0f);
    comb->dampPole.store(0.0f);
    comb->feedback.store(0.5f);
    EXPECT_TRUE(comb->setLength(length));
    return comb;
}

// The comb step with the history ring it once had: 10000 entries, wrapped by comparison. A
// comb's ring only has to hold the longest delay the table asks for; this one holds far more.
class CLongRingComb
{
public:
    static constexpr int32_t kRing = 10000;

    explicit CLongRingComb(const CModComb& like)
        : table(like.delayTable), buffer(size_t(like.length), 0.0f), feedback(like.feedback.load()),
          dampPole(like.dampPole.load()), dampGain(like.dampGain.load()),
          lfoIncrement(like.lfoIncrement.load())
    {
    }

    float process(float x)
    {
        const float out = buffer[size_t(index)];
        dampState = out * dampGain + dampState * dampPole;
        if (++historyIndex == kRing)
            historyIndex = 0;
        history[size_t(historyIndex)] = dampState;
        lfoPhase = lfoPhase + lfoIncrement;
        if (lfoPhase >= 0.5f)
            lfoPhase = 0.0f;
        const float d = table[int32_t(lfoPhase * 99998.0f)];
        const int32_t n = int32_t(d);
        const float frac = d - float(n);
        int32_t r = historyIndex - n;
        if (r < 0)
            r += kRing;
        int32_t r1 = r - 1;
        if (r1 < 0)
            r1 += kRing;
        buffer[size_t(index)] =
            ((1.0f - frac) * history[size_t(r)] + frac * history[size_t(r1)]) * feedback + x;
        if (++index == int32_t(buffer.size()))
            index = 0;
        return out;
    }

private:
    const float* table;
    std::vector<float> buffer;
    std::vector<float> history = std::vector<float>(kRing, 0.0f);
    float feedback, dampPole, dampGain, lfoIncrement;
    float dampState = 0.0f;
    float lfoPhase = 0.0f;
    int32_t historyIndex = 0;
    int32_t index = 0;
};

std::vector<float> impulseResponse(CModComb& comb, int count)
{
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(comb.process(i == 0 ? 1.0f : 0.0f));
    return out;
}
} // namespace

TEST(TwoPi, IsTwiceThePiOfTheArcTangent)
{
    const float pi = std::atan(1.0f) * 4.0f;
    EXPECT_EQ(pi, 3.14159274f);
    EXPECT_EQ(kTwoPi, pi * 2.0f);
}

TEST(CModComb, DelayTableSweepsHalfASine)
{
    auto comb = std::make_unique<CModComb>();
    EXPECT_EQ(comb->modDepth, 22.5);
    EXPECT_EQ(comb->tableRate, 44100.0f);
    EXPECT_EQ(comb->delayTable[0], 50.0f);
    EXPECT_NEAR(comb->delayTable[25000], 27.5f, 1e-4f);
    EXPECT_NEAR(comb->delayTable[CModComb::kTableSize - 1], 50.0f, 1e-3f);
    for (int i = 1; i < CModComb::kTableSize - 1; ++i)
        ASSERT_LT(comb->delayTable[i], 50.0f) << i;

    std::vector<float> at44100(comb->delayTable, comb->delayTable + CModComb::kTableSize);
    ASSERT_TRUE(comb->setDelayTable(comb->modDepth, 88200.0f));
    for (int i = 0; i < CModComb::kTableSize; ++i)
        ASSERT_NEAR(comb->delayTable[i], 2.0f * at44100[i], 1e-5f) << i;
}

// At the highest rate a tank accepts the delay reaches furthest back, 870 samples: the short
// ring must read exactly what the long one reads, over the whole sweep and many wraps.
TEST(CModComb, AtTheHighestRateReadsWhatALongRingWould)
{
    auto comb = std::make_unique<CModComb>();
    ASSERT_TRUE(comb->setDelayTable(25.5, kMaxTankSampleRate));
    const int32_t reach = int32_t(comb->delayTable[0]) + 1;
    EXPECT_EQ(reach, 871);
    ASSERT_LT(reach, CModComb::kHistorySize);
    ASSERT_GT(reach, CModComb::kHistorySize / 2); // the ring is no larger than it must be
    comb->dampGain.store(0.8f);
    comb->dampPole.store(0.2f);
    comb->feedback.store(0.9f);
    comb->lfoIncrement.store(0.5f / 15000.0f); // four sweeps of the whole table
    ASSERT_TRUE(comb->setLength(300));
    CLongRingComb reference(*comb);

    std::mt19937 rng(5);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int i = 0; i < 60000; ++i)
    {
        const float x = i < 40000 ? dist(rng) : 0.0f;
        ASSERT_EQ(comb->process(x), reference.process(x)) << i;
    }
}

TEST(CModComb, SharesOneTablePerDepthAndRateWhileAnyCombHoldsIt)
{
    ASSERT_EQ(liveDelayTables(), 0);
    {
        CModComb a;
        CModComb b;
        EXPECT_EQ(a.delayTable, b.delayTable);
        ASSERT_TRUE(b.setDelayTable(22.5, 48000.0f));
        EXPECT_NE(a.delayTable, b.delayTable);
        EXPECT_EQ(b.tableRate, 48000.0f);
        EXPECT_NEAR(b.delayTable[0], 50.0f * 48000.0f / 44100.0f, 1e-4f);
        CModComb c;
        ASSERT_TRUE(c.setDelayTable(22.5, 48000.0f));
        EXPECT_EQ(c.delayTable, b.delayTable);
        ASSERT_TRUE(c.setDelayTable(18.0, 48000.0f));
        EXPECT_NE(c.delayTable, b.delayTable);
        EXPECT_EQ(liveDelayTables(), 3);
        // The last holder's move frees a table; the others stay where they are.
        ASSERT_TRUE(b.setDelayTable(22.5, 44100.0f));
        EXPECT_EQ(b.delayTable, a.delayTable);
        EXPECT_EQ(liveDelayTables(), 2);
    }
    EXPECT_EQ(liveDelayTables(), 0);
}

TEST(CModComb, RefusedTableKeepsTheOldOneAndATableWithoutLengthPassesThrough)
{
    auto comb = steadyComb(64, 44100.0f);
    const float* table = comb->delayTable;
    {
        CFailingAllocation failing;
        EXPECT_FALSE(comb->setDelayTable(25.5, 96000.0f));
    }
    EXPECT_EQ(comb->delayTable, table);
    EXPECT_EQ(comb->modDepth, 22.5);
    EXPECT_EQ(comb->tableRate, 44100.0f);

    // A table another comb holds costs no allocation.
    CModComb holder;
    ASSERT_TRUE(holder.setDelayTable(25.5, 96000.0f));
    {
        CFailingAllocation failing;
        EXPECT_TRUE(comb->setDelayTable(25.5, 96000.0f));
        EXPECT_EQ(failing.refused(), 0);
    }
    EXPECT_EQ(comb->delayTable, holder.delayTable);

    // A comb whose first table is refused takes no length, so it never reads a table.
    std::unique_ptr<CModComb> bare;
    {
        CFailingAllocation failing;
        bare = std::make_unique<CModComb>();
        EXPECT_EQ(failing.refused(), 1);
    }
    EXPECT_EQ(bare->delayTable, nullptr);
    EXPECT_FALSE(bare->setLength(100));
    EXPECT_EQ(bare->process(0.5f), 0.5f);
}

TEST(CModComb, WithoutLengthPassesThroughAndStandsStill)
{
    auto comb = std::make_unique<CModComb>();
    comb->lfoIncrement.store(0.1f);
    for (float x : {1.0f, -0.5f, 3.0f})
        EXPECT_EQ(comb->process(x), x);
    EXPECT_EQ(comb->lfoPhase, 0.0f);
    EXPECT_EQ(comb->historyIndex, 0);
    EXPECT_EQ(comb->dampState, 0.0f);
}

TEST(CModComb, LfoPhaseRestartsAtZero)
{
    auto comb = steadyComb(10, 44100.0f);
    comb->lfoIncrement.store(0.3f);
    for (int i = 0; i < 6; ++i)
    {
        comb->process(0.0f);
        EXPECT_EQ(comb->lfoPhase, i % 2 == 0 ? 0.3f : 0.0f) << i;
    }
}

// A host may send a Warp value below 0 or not a number, which reaches the comb as such an
// increment. The phase indexes the delay table, so it must never leave [0, 0.5): the LFO then
// stands at phase 0, exactly like a comb whose increment is 0.
TEST(CModComb, IncrementBelowZeroOrNotANumberKeepsThePhaseInTheTable)
{
    const float increments[] = {-0.01f, -1e-7f, -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
    for (float increment : increments)
    {
        auto still = steadyComb(40, 45000.0f);
        auto odd = steadyComb(40, 45000.0f);
        odd->lfoIncrement.store(increment);
        for (int i = 0; i < 200; ++i)
        {
            const float x = i == 0 ? 1.0f : 0.0f;
            const float expected = still->process(x);
            ASSERT_EQ(odd->process(x), expected) << increment << " at " << i;
            ASSERT_EQ(odd->lfoPhase, 0.0f) << increment << " at " << i;
        }
    }
}

TEST(CModComb, ImpulseLeavesAfterTheLengthAndReturnsAfterTheModulatedDelay)
{
    // A whole delay of 50 samples: the fed-back sample comes back alone, not smeared.
    const int32_t n = 100;
    auto whole = steadyComb(n, 44100.0f);
    std::vector<float> out = impulseResponse(*whole, 400);
    for (int i = 0; i < 400; ++i)
    {
        const float expected = i == n ? 1.0f : (i == 2 * n + 50 ? 0.5f : 0.0f);
        ASSERT_EQ(out[i], expected) << i;
    }

    // 51.02 samples: the fed-back sample is shared between the two neighbours.
    auto fractional = steadyComb(n, 45000.0f);
    const float d = fractional->delayTable[0];
    const float frac = d - 51.0f;
    ASSERT_GT(frac, 0.01f);
    out = impulseResponse(*fractional, 400);
    EXPECT_EQ(out[n], 1.0f);
    EXPECT_EQ(out[2 * n + 51], (1.0f - frac) * 1.0f * 0.5f);
    EXPECT_EQ(out[2 * n + 52], frac * 1.0f * 0.5f);
    for (int i = n + 1; i < 2 * n + 51; ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
}

TEST(CModComb, SetLengthZeroesBufferAndHistoryButKeepsPositionsAndPhase)
{
    auto comb = steadyComb(64, 44100.0f);
    comb->lfoIncrement.store(0.001f);
    for (int i = 0; i < 300; ++i)
        comb->process(1.0f);
    const int32_t historyIndex = comb->historyIndex;
    const float phase = comb->lfoPhase;
    const float dampState = comb->dampState;

    ASSERT_TRUE(comb->setLength(80));
    EXPECT_EQ(comb->length, 80);
    EXPECT_EQ(comb->index, 0);
    for (int i = 0; i < 80; ++i)
        ASSERT_EQ(comb->buffer[i], 0.0f);
    for (float h : comb->history)
        ASSERT_EQ(h, 0.0f);
    EXPECT_EQ(comb->historyIndex, historyIndex);
    EXPECT_EQ(comb->lfoPhase, phase);
    EXPECT_EQ(comb->dampState, dampState);
}

TEST(CModComb, RefusedLengthKeepsTheCombAsItWas)
{
    auto comb = steadyComb(64, 44100.0f);
    for (int i = 0; i < 30; ++i)
        comb->process(float(i));
    const float* buffer = comb->buffer;
    const int32_t index = comb->index;
    std::vector<float> history(comb->history, comb->history + CModComb::kHistorySize);

    EXPECT_FALSE(comb->setLength(-1));
    {
        CFailingAllocation failing;
        EXPECT_FALSE(comb->setLength(2000));
    }
    EXPECT_EQ(comb->buffer, buffer);
    EXPECT_EQ(comb->length, 64);
    EXPECT_EQ(comb->index, index);
    EXPECT_EQ(comb->buffer[5], 5.0f);
    EXPECT_EQ(std::vector<float>(comb->history, comb->history + CModComb::kHistorySize), history);
}

TEST(CAllpass, ImpulseResponse)
{
    CAllpass allpass;
    EXPECT_EQ(allpass.process(0.25f), 0.25f); // no length yet: a pass-through
    allpass.feedback.store(0.5f);
    const int32_t n = 7;
    ASSERT_TRUE(allpass.setLength(n));
    for (int i = 0; i < 40; ++i)
    {
        const float out = allpass.process(i == 0 ? 1.0f : 0.0f);
        float expected = 0.0f;
        if (i == 0)
            expected = -0.5f;
        else if (i == n)
            expected = 0.75f;
        else if (i == 2 * n)
            expected = 0.375f;
        else if (i == 3 * n)
            expected = 0.1875f;
        else if (i % n != 0)
            expected = 0.0f;
        else
            continue; // later echoes keep halving
        ASSERT_EQ(out, expected) << i;
    }
}

TEST(CAllpass, RefusedLengthKeepsTheAllpassAsItWas)
{
    CAllpass allpass;
    ASSERT_TRUE(allpass.setLength(5));
    allpass.feedback.store(0.5f);
    allpass.process(1.0f);
    allpass.process(0.0f);
    const float* buffer = allpass.buffer;
    {
        CFailingAllocation failing;
        EXPECT_FALSE(allpass.setLength(9));
    }
    EXPECT_FALSE(allpass.setLength(-3));
    EXPECT_EQ(allpass.buffer, buffer);
    EXPECT_EQ(allpass.length, 5);
    EXPECT_EQ(allpass.index, 2);
    EXPECT_EQ(allpass.buffer[0], 0.75f);
}

TEST(CTankTremolo, NoDepthGivesUnityGain)
{
    CTankTremolo tremolo;
    tremolo.depth.store(0.0f);
    tremolo.offset.store(1.0f);
    tremolo.increment.store(0.0123f);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(tremolo.tick(), 1.0f) << i;
}

TEST(CTankTremolo, FullDepthIsTheRectifiedSine)
{
    CTankTremolo tremolo;
    tremolo.depth.store(1.0f);
    tremolo.offset.store(0.0f);
    tremolo.increment.store(0.01f);
    float previousPhase = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        const float gain = tremolo.tick();
        if (tremolo.phase < previousPhase)
        {
            EXPECT_EQ(tremolo.phase, 0.0f) << "restarts at exactly 0";
        }
        previousPhase = tremolo.phase;
        // The polynomial keeps within 2e-4 of the sine over [0, pi), closest near 0.
        ASSERT_NEAR(gain, std::fabs(std::sin(double(tremolo.phase) * 2.0 * M_PI)), 2e-4) << i;
        if (std::fabs(tremolo.phase - 0.25f) < 1e-5f)
        {
            EXPECT_NEAR(gain, 1.0f, 1e-6f);
        }
    }

    // A limited depth flattens the top; the offset lifts it.
    tremolo.depth.store(0.3f);
    tremolo.offset.store(0.7f);
    float lowest = 2.0f;
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        const float gain = tremolo.tick();
        lowest = std::min(lowest, gain);
        highest = std::max(highest, gain);
    }
    EXPECT_EQ(lowest, 0.7f);
    EXPECT_EQ(highest, 1.0f);
}

// A host once sent the pulsation rate NaN and back while audio ran; one tick with the NaN step
// left the phase NaN, and a NaN phase never reaches 0.5 again, so every later gain was NaN
// whatever rate followed. A step that is NaN or below 0 now restarts the phase at 0, and once
// a sane step returns the tremolo runs exactly as a new one.
TEST(CTankTremolo, StrayStepRestartsThePhaseInsteadOfHoldingIt)
{
    const float steps[] = {std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::infinity(), -0.6f};
    for (float step : steps)
    {
        CTankTremolo fresh;
        CTankTremolo hit;
        for (CTankTremolo* t : {&fresh, &hit})
        {
            t->depth.store(0.8f);
            t->offset.store(0.2f);
        }
        hit.increment.store(0.013f);
        for (int i = 0; i < 7; ++i)
            hit.tick();
        hit.increment.store(step);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(hit.tick(), 0.2f) << step; // phase 0: the gain is the offset
            EXPECT_EQ(hit.phase, 0.0f) << step;
        }
        fresh.increment.store(0.013f);
        hit.increment.store(0.013f);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(hit.tick(), fresh.tick()) << step << " at " << i;
    }
}

// The tank writes a comb's damping pole and gain one after the other, and a host that changes
// LR-HFCut faster than a sample (between a stray value, whose pole is 1, and a sane one) once
// let the step pair the new pole 1 with the old gain: the damping became an integrator, the
// tank ran to infinity and the output stayed silent for good. Whatever pair the step meets,
// the loop must not grow.
TEST(CModComb, DampingPoleWithAStaleGainNeverAmplifies)
{
    const struct
    {
        float pole, gain;
    } pairs[] = {{1.0f, 0.9958f}, {0.9f, 1.0f}, {0.5f, 0.9f}, {0.0042f, 1.0f}};
    for (const auto& pair : pairs)
    {
        auto comb = steadyComb(40, 44100.0f);
        comb->feedback.store(0.99f);
        comb->dampPole.store(pair.pole);
        comb->dampGain.store(pair.gain);
        for (int i = 0; i < 20000; ++i)
            ASSERT_LE(std::fabs(comb->process(i < 40 ? 1.0f : 0.0f)), 40.0f)
                << pair.pole << ", " << pair.gain << " at " << i;
    }
}
