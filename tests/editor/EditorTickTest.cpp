#include "EditorTestSupport.h"

#include "effect/ValueMapping.h"

namespace
{

// A time that no recomputation gives a line: a line left at it was not recomputed since.
constexpr double kMarkerSeconds = 1.0;
constexpr uint32_t kMarkerLength = 44100;

enum class Lines
{
    early,
    preDelay
};

class Recomputations : public ManualClockEditor
{
protected:
    void SetUp() override
    {
        ManualClockEditor::SetUp();
        ticks(2); // the recomputations that follow construction
        arm(Lines::early);
        arm(Lines::preDelay);
    }

    CDelayLine& markerLine(Lines lines)
    {
        return lines == Lines::early ? effect->earlyLinesLeft[0] : effect->preDelayLines[0];
    }
    void arm(Lines lines) { ASSERT_TRUE(markerLine(lines).setTime(kMarkerSeconds)); }
    // Whether the lines were recomputed since they were last armed; re-arms them.
    bool recomputed(Lines lines)
    {
        if (markerLine(lines).length == kMarkerLength)
            return false;
        arm(lines);
        return true;
    }
    // Advances 1 ms at a time until the lines are recomputed; the milliseconds it took, or -1
    // when nothing happened within `limitMs`.
    int msUntilRecomputed(Lines lines, int limitMs)
    {
        for (int ms = 1; ms <= limitMs; ++ms)
        {
            advance(1);
            if (recomputed(lines))
                return ms;
        }
        return -1;
    }
};

TEST_F(ManualClockEditor, TheFirstTwoTicksSetTheEarlyLinesAndThePreDelay)
{
    ASSERT_EQ(effect->earlyLinesLeft[0].length, 1u);
    ASSERT_TRUE(effect->preDelayLines[0].setTime(kMarkerSeconds));

    ticks(1); // takes both flags
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(effect->preDelayDirty.load());
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 1u);
    EXPECT_EQ(effect->preDelayLines[0].length, kMarkerLength);

    ticks(1);                                           // finds no new change: recomputes
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 529u);  // 12 ms
    EXPECT_EQ(effect->earlyLinesRight[0].length, 755u); // 12 / 0.7 ms, 755.99997 truncated
    EXPECT_EQ(effect->earlyLinesLeft[6].length, 2000u);
    EXPECT_EQ(effect->earlyLinesLeft[10].length, 2268u);
    EXPECT_NE(effect->preDelayLines[0].length, kMarkerLength);
    EXPECT_FALSE(editor->pendingEarlyTimes);
    EXPECT_FALSE(editor->pendingPreDelay);
}

struct ParameterCase
{
    int32_t index;
    Lines lines;
};
const ParameterCase kParameterCases[] = {
    {kParamEr2Delay, Lines::early},      {kParamEr4Spread, Lines::early},
    {kParamWidth, Lines::early},         {kParamType, Lines::early},
    {kParamLrPreDelay, Lines::preDelay},
};

TEST_F(Recomputations, FollowTheLastChangeBy100To200Ms)
{
    for (const ParameterCase& c : kParameterCases)
        for (int offset : {1, 50, 99}) // where between two ticks the change comes
        {
            advance(DuskmereEditor::kTickMs - offset);
            effect->setParameter(c.index, 0.2f + 0.001f * offset);
            const int ms = msUntilRecomputed(c.lines, 300);
            EXPECT_GT(ms, 100) << "parameter " << c.index << ", offset " << offset;
            EXPECT_LE(ms, 200) << "parameter " << c.index << ", offset " << offset;
            // The recomputing tick leaves the clock on a tick for the next case.
        }
}

TEST_F(Recomputations, AKnobTurnedEvery50MsForTwoSecondsCostsOneRecomputation)
{
    for (const ParameterCase& c : kParameterCases)
    {
        const Lines other = c.lines == Lines::early ? Lines::preDelay : Lines::early;
        int count = 0;
        for (int step = 0; step < 40; ++step)
        {
            effect->setParameter(c.index, 0.1f + 0.02f * step);
            advance(50);
            count += recomputed(c.lines);
        }
        EXPECT_EQ(count, 0) << "parameter " << c.index << " recomputed while turning";
        const int ms = msUntilRecomputed(c.lines, 200);
        EXPECT_GT(ms, 50) << "parameter " << c.index; // 100..200 ms after the last change
        EXPECT_LE(ms, 150) << "parameter " << c.index;
        ticks(10);
        EXPECT_FALSE(recomputed(c.lines)) << "parameter " << c.index << " recomputed again";
        EXPECT_FALSE(recomputed(other)) << "parameter " << c.index << " moved the other lines";
    }
}

TEST_F(Recomputations, TheRecomputationUsesTheValuesOfTheLastChange)
{
    for (int step = 0; step < 10; ++step)
    {
        effect->setParameter(kParamEr3Delay, 0.05f * step);
        effect->setParameter(kParamLrPreDelay, 0.3f + 0.05f * step);
        advance(50);
    }
    ticks(3);
    uint32_t early[kNumEarlyTaps];
    for (int k = 0; k < kNumEarlyTaps; ++k)
        early[k] = effect->earlyLinesRight[k].length;
    const double preDelay = effect->preDelayLines[1].time;
    // Doing it again now changes nothing.
    effect->updateEarlyReflectionTimes();
    effect->updatePreDelay();
    for (int k = 0; k < kNumEarlyTaps; ++k)
        EXPECT_EQ(effect->earlyLinesRight[k].length, early[k]) << "tap " << k;
    EXPECT_EQ(effect->preDelayLines[1].time, preDelay);
}

TEST_F(Recomputations, WhileAProgramLoadsTheEarlyFlagStaysWithTheEffect)
{
    effect->programLoading.store(true);
    effect->setParameter(kParamEr2Delay, 0.3f);
    effect->setParameter(kParamLrPreDelay, 0.3f);

    ticks(1);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(effect->preDelayDirty.load()); // taken at once
    ticks(1);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(recomputed(Lines::early));
    EXPECT_TRUE(recomputed(Lines::preDelay));

    effect->programLoading.store(false);
    ticks(1);
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(recomputed(Lines::early));
    ticks(1);
    EXPECT_TRUE(recomputed(Lines::early));
}

TEST_F(Recomputations, AProgramChangeCostsOneRecomputationOfEach)
{
    for (int program : {5, 0})
    {
        advance(37);
        effect->setProgram(program);
        int early = 0;
        int preDelay = 0;
        for (int n = 0; n < 10; ++n)
        {
            ticks(1);
            early += recomputed(Lines::early);
            preDelay += recomputed(Lines::preDelay);
        }
        EXPECT_EQ(early, 1) << "program " << program;
        EXPECT_EQ(preDelay, 1) << "program " << program;
    }
}

TEST_F(ManualClockEditor, WithTheWindowNeverOpenedOnlyTheRecomputationsRun)
{
    effect->spectrumEarlyCount.store(kSpectrumSize);
    effect->spectrumLateCount.store(kSpectrumSize);
    effect->meterPeaks[0].store(0.5f);
    effect->setParameter(kParamLrSync, syncIndexToValue(3));

    ticks(10);
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 529u);
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_TRUE(effect->parameterChanged[i].load()) << "parameter " << i;
    EXPECT_TRUE(effect->programChanged.load());
    EXPECT_FALSE(effect->meterResetRequest.load());
    EXPECT_EQ(effect->spectrumEarlyCount.load(), kSpectrumSize);
    EXPECT_EQ(effect->spectrumLateCount.load(), kSpectrumSize);
}

TEST_F(ManualClockEditor, OnlyTheKitsTimerMessageIsATick)
{
    // The same text at another address is another message.
    const char sameText[] = "timer fired";
    EXPECT_EQ(editor->notify(nullptr, sameText), kMessageUnknown);
    EXPECT_EQ(editor->notify(nullptr, "something else"), kMessageUnknown);
    EXPECT_EQ(editor->notify(nullptr, nullptr), kMessageUnknown);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    EXPECT_TRUE(effect->preDelayDirty.load());
    EXPECT_FALSE(editor->pendingEarlyTimes);
    EXPECT_FALSE(editor->pendingPreDelay);

    EXPECT_EQ(editor->notify(nullptr, CVSTGUITimer::kMsgTimer), kMessageNotified);
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    EXPECT_TRUE(editor->pendingEarlyTimes);
}

} // namespace
