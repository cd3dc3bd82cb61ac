// The window part of the tick, on the stand-in window (StandInWindow.h).

#include "EditorTestSupport.h"
#include "StandInWindow.h"

#include "editor/CFFTGraph.h"
#include "editor/CReverbCurve.h"
#include "effect/EditorFactory.h"
#include "effect/ValueMapping.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CMovieBitmap.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CViewContainer.h"
#include "platform/gui/CVuMeter.h"

#include <cstring>
#include <string>

namespace
{

class WindowTick : public testing::Test
{
protected:
    void SetUp() override
    {
        CVSTGUITimer::useManualClock(true);
        setEditorFactory(&makeStandInWindowEditor);
        effect = std::make_unique<Duskmere>(testHostCallback);
        editor = static_cast<CStandInWindowEditor*>(effect->getEditor());
        editor->buildStandInWindow();
    }
    void TearDown() override
    {
        effect.reset(); // the kit base releases the frame, and with it every view
        CVSTGUITimer::useManualClock(false);
    }

    void ticks(int n) { CVSTGUITimer::advanceManualClock(n * DuskmereEditor::kTickMs); }
    void lowerChangedFlags()
    {
        for (auto& flag : effect->parameterChanged)
            flag.store(false);
    }
    void fillCapture(float* capture, std::atomic<int32_t>& count, float base)
    {
        for (int n = 0; n < kSpectrumSize; ++n)
            capture[n] = base + 0.001f * n;
        count.store(kSpectrumSize);
    }

    std::unique_ptr<Duskmere> effect;
    CStandInWindowEditor* editor = nullptr;
};

TEST_F(WindowTick, ControlsFollowTheirChangedFlagsAndTheMenusTakeItemIndexes)
{
    effect->setParameter(kParamType, sizeIndexToValue(7));
    effect->setParameter(kParamLrSync, syncIndexToValue(11));
    effect->setParameter(kParamWidth, 0.255f);
    ticks(1); // construction raised every flag

    for (int32_t i = 0; i < kNumParams; ++i)
    {
        EXPECT_FALSE(effect->parameterChanged[i].load()) << "parameter " << i;
        if (i != kParamType && i != kParamLrSync)
        {
            EXPECT_EQ(editor->controls[i]->getValue(), effect->getParameter(i))
                << "parameter " << i;
        }
    }
    EXPECT_EQ(editor->controls[kParamType]->getValue(), 7.0f);
    EXPECT_EQ(editor->controls[kParamLrSync]->getValue(), 11.0f);
    EXPECT_EQ(editor->roomPicture->getValue(), 7 * 0.125f);

    // Only a raised flag moves a control.
    editor->controls[kParamDecay]->setValue(0.77f);
    editor->controls[kParamMono]->setValue(0.11f);
    effect->setParameter(kParamMono, 0.25f);
    ticks(1);
    EXPECT_EQ(editor->controls[kParamDecay]->getValue(), 0.77f);
    EXPECT_EQ(editor->controls[kParamMono]->getValue(), 0.25f);
}

TEST_F(WindowTick, ValueFieldsShowTheDisplayTextAndTheUnitButForTheGains)
{
    effect->setParameter(kParamWidth, 0.255f);
    effect->setParameter(kParamLrPreDelay, 0.5f);
    effect->setParameter(kParamType, sizeIndexToValue(3));
    effect->setParameter(kParamInGain, 0.5f);
    ticks(1);
    EXPECT_STREQ(editor->valueEdits[kParamWidth]->getText(), "25%");
    EXPECT_STREQ(editor->valueEdits[kParamLrPreDelay]->getText(), "250ms");
    EXPECT_STREQ(editor->valueEdits[kParamType]->getText(), "M");
    EXPECT_STREQ(editor->valueEdits[kParamInGain]->getText(), "0.00");

    // A field whose flag is low keeps its text.
    editor->valueEdits[kParamWidth]->setText("typed");
    ticks(1);
    EXPECT_STREQ(editor->valueEdits[kParamWidth]->getText(), "typed");
}

TEST_F(WindowTick, MetersFallATenthPerTickAndJumpUpAtOnce)
{
    ticks(1);
    for (auto& peak : effect->meterPeaks)
        peak.store(0.0f);
    editor->meters[2]->setValue(1.0f);
    float previous = 1.0f;
    for (int n = 1; n <= 10; ++n)
    {
        effect->meterResetRequest.store(false);
        ticks(1);
        EXPECT_TRUE(effect->meterResetRequest.load()) << "tick " << n;
        const float v = editor->meters[2]->getValue();
        if (n < 10)
        {
            EXPECT_NEAR(v, 1.0f - 0.1f * n, 1e-6f) << "tick " << n;
        }
        else
        {
            EXPECT_EQ(v, 0.0f) << "tick " << n;
        }
        EXPECT_LT(v, previous);
        previous = v;
    }

    editor->meters[1]->setValue(0.9f);
    effect->meterPeaks[1].store(2.5f); // above the table: the top
    effect->meterPeaks[2].store(0.5f);
    ticks(1);
    EXPECT_EQ(editor->meters[1]->getValue(), 1.0f);
    EXPECT_EQ(editor->meters[2]->getValue(), 0.7516958f);
    EXPECT_EQ(editor->meters[0]->getValue(), 0.0f);
}

TEST_F(WindowTick, SpectraAreHandedOverOnlyWhileTheCoverIsHidden)
{
    fillCapture(effect->spectrumEarly, effect->spectrumEarlyCount, 0.25f);
    fillCapture(effect->spectrumLate, effect->spectrumLateCount, -0.5f);
    editor->workshopCover->setVisible(true);
    effect->meterPeaks[0].store(1.0f);
    ticks(3);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), kSpectrumSize);
    EXPECT_EQ(effect->spectrumLateCount.load(), kSpectrumSize);
    EXPECT_EQ(editor->meters[0]->getValue(), 0.8f) << "the meters move under the cover too";

    editor->workshopCover->setVisible(false);
    ticks(1);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), 0);
    EXPECT_EQ(effect->spectrumLateCount.load(), 0);
    EXPECT_EQ(std::memcmp(editor->earlyGraph->samples.get(), effect->spectrumEarly,
                          sizeof(effect->spectrumEarly)),
              0);
    EXPECT_EQ(std::memcmp(editor->lateGraph->samples.get(), effect->spectrumLate,
                          sizeof(effect->spectrumLate)),
              0);

    // A capture still filling stays with the audio path.
    effect->spectrumEarlyCount.store(kSpectrumSize - 1);
    ticks(1);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), kSpectrumSize - 1);
}

TEST_F(WindowTick, WithTheCreditsPageShowingNothingOfTheWindowChanges)
{
    editor->creditsShown = true;
    effect->meterPeaks[0].store(1.0f);
    fillCapture(effect->spectrumEarly, effect->spectrumEarlyCount, 0.25f);
    effect->setParameter(kParamDecay, 0.3f);
    ticks(3);
    for (int32_t i = 0; i < kNumParams; ++i)
        EXPECT_TRUE(effect->parameterChanged[i].load()) << "parameter " << i;
    EXPECT_TRUE(effect->programChanged.load());
    EXPECT_EQ(editor->meters[0]->getValue(), 0.0f);
    EXPECT_FALSE(effect->meterResetRequest.load());
    EXPECT_EQ(effect->spectrumEarlyCount.load(), kSpectrumSize);
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 529u) << "the recomputations still run";

    // Back on the main page, everything waiting is shown at the first tick.
    editor->creditsShown = false;
    ticks(1);
    EXPECT_EQ(editor->controls[kParamDecay]->getValue(), 0.3f);
    EXPECT_EQ(editor->meters[0]->getValue(), 0.8f);
    EXPECT_EQ(effect->spectrumEarlyCount.load(), 0);
}

TEST_F(WindowTick, TheCurveIsRefilledAfterARecomputationAndAfterACurveParameter)
{
    ticks(2); // the recomputations after construction set curveDirty; the tick refills
    EXPECT_FALSE(editor->curveDirty);
    // 12 ms and 12 / 0.7 ms on the first lines; ER-Level 1 gives the first tap 0.4.
    EXPECT_EQ(editor->reverbCurve->tapMs[0][0], 12);
    EXPECT_EQ(editor->reverbCurve->tapMs[1][0], 17);

    effect->setParameter(kParamErLevel, 1.0f);
    effect->setParameter(kParamLrLevel, 0.75f);
    effect->setParameter(kParamLrSync, 0.0f);
    effect->setParameter(kParamLrPreDelay, 0.5f);
    lowerChangedFlags();
    effect->parameterChanged[kParamLrLevel].store(true);
    ticks(1);
    EXPECT_FALSE(editor->curveDirty);
    EXPECT_EQ(editor->reverbCurve->tapGain[0][0], 0.4f);
    EXPECT_EQ(editor->reverbCurve->tapGain[1][0], 0.4f);
    EXPECT_EQ(editor->reverbCurve->tailStartMs, 250);
    EXPECT_EQ(editor->reverbCurve->tailLevel, 0.75f);

    // A parameter that the curve does not show leaves it alone.
    ticks(2); // the pre-delay recomputation that LR-PDLay asked for refills it once more
    editor->reverbCurve->tailLevel = -1.0f;
    effect->setParameter(kParamDecay, 0.3f);
    ticks(1);
    EXPECT_EQ(editor->reverbCurve->tailLevel, -1.0f);
}

TEST_F(WindowTick, ASyncedTailStartsAtThePreDelayLinesTime)
{
    ticks(2);
    effect->setParameter(kParamLrSync, syncIndexToValue(3));
    ASSERT_TRUE(effect->preDelayLines[0].setTime(0.1234));
    editor->updateReverbCurve();
    EXPECT_EQ(editor->reverbCurve->tailStartMs, 123);
    EXPECT_FALSE(editor->curveDirty);
}

TEST_F(WindowTick, AClosedWindowLeavesTheCurveAndItsFlagAlone)
{
    ticks(2);
    editor->opened = false;
    editor->curveDirty = true;
    editor->reverbCurve->tailLevel = -1.0f;
    editor->updateReverbCurve();
    EXPECT_TRUE(editor->curveDirty);
    EXPECT_EQ(editor->reverbCurve->tailLevel, -1.0f);
    editor->opened = true;
}

} // namespace
