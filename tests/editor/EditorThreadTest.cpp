#include "EditorTestSupport.h"
#include "StandInWindow.h"

#include "effect/EditorFactory.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/CPlatformEvent.h"
#include "platform/vst/PluginEntry.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{

// While the host has a window open, ticks wait for its idle call, on its editor thread.
TEST_F(ManualClockEditor, WithAWindowOpenTicksRunInIdle)
{
    editor->open(nullptr);
    ASSERT_TRUE(editor->isDeliveringOnIdle());

    ticks(3);
    EXPECT_TRUE(effect->earlyTimesDirty.load()) << "a tick ran on the timer's thread";

    editor->idle(); // the three ticks merge into one
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    EXPECT_TRUE(editor->pendingEarlyTimes);
    editor->idle();
    EXPECT_TRUE(editor->pendingEarlyTimes) << "idle ran a tick that was not due";

    ticks(1);
    EXPECT_TRUE(editor->pendingEarlyTimes);
    editor->idle();
    EXPECT_FALSE(editor->pendingEarlyTimes);
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 529u);

    editor->close();
    EXPECT_FALSE(editor->isDeliveringOnIdle());
}

TEST_F(ManualClockEditor, AHostThatStopsCallingIdleStillGetsTicksAfterHalfASecond)
{
    editor->open(nullptr);
    editor->idle();
    advance(DuskmereEditor::kTickMs * DuskmereEditor::kIdleWaitTicks);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    ticks(1); // the timer's thread runs it
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    ticks(1); // and every later one while idle stays away
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 529u);

    // Once idle comes back, ticks wait for it again.
    editor->idle();
    effect->setParameter(kParamWidth, 0.5f);
    ticks(1);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    editor->idle();
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    editor->close();
}

TEST_F(ManualClockEditor, ClosingRunsTheTickThatWasDueAndHandsTicksBackToTheTimer)
{
    editor->open(nullptr);
    ticks(1);
    EXPECT_TRUE(effect->earlyTimesDirty.load());
    editor->close();
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    ticks(1);
    EXPECT_EQ(effect->earlyLinesLeft[0].length, 529u);

    // Open again, then closed: nothing is left due.
    editor->open(nullptr);
    editor->close();
    effect->setParameter(kParamWidth, 0.5f);
    editor->idle();
    EXPECT_TRUE(effect->earlyTimesDirty.load());
}

// A control that holds the tick refreshing it until the test lets it go.
class CHeldControl : public CControl
{
public:
    CHeldControl() : CControl(CRect(0, 0, 10, 10)) {}
    void setValue(float value) override
    {
        entered.store(true);
        while (!released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CControl::setValue(value);
    }
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
};

// The effect is deleted while a tick is running on the timer's side: the deletion waits for
// it, and the tick, which goes on reading the editor's fields and the effect's, finishes before
// their memory goes (the sanitizer builds see any read after).
TEST_F(ManualClockEditor, DeletionWaitsForTheTickInFlight)
{
    editor->open(nullptr);
    CFrame* frame = editor->getFrame();
    CPlatformEvent press{};
    press.type = CPlatformEvent::kMouseDown;
    press.x = 492;
    press.y = 252;
    press.button = kLButton;
    press.clickCount = 1;
    CPlatformEvent release = press;
    release.type = CPlatformEvent::kMouseUp;
    frame->onPlatformEvent(press); // the credits page goes: the tick's window part runs
    frame->onPlatformEvent(release);
    ASSERT_FALSE(editor->creditsShown);

    auto* held = new CHeldControl;
    editor->controls[kParamWidth] = held; // the window's own knob stays in the frame
    effect->setParameter(kParamWidth, 0.3f);

    // Without idle the sixth tick runs on the clock's thread, which stands for the timer's.
    std::thread clock(
        []
        {
            CVSTGUITimer::advanceManualClock((DuskmereEditor::kIdleWaitTicks + 1) *
                                             DuskmereEditor::kTickMs);
        });
    while (!held->entered.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::atomic<bool> deleted{false};
    std::thread host(
        [&]
        {
            effect.reset();
            deleted.store(true);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(deleted.load()) << "the effect went while its tick was still running";
    held->released.store(true);
    host.join();
    clock.join();
    EXPECT_TRUE(deleted.load());
    held->forget();
}

// The real timer on its own thread from here on.

TEST(EditorLifetime, EffectsComeAndGoWhileTheirTimersTick)
{
    installDuskmereEditor();
    // Deleted just before, at, and between ticks, with the window open and closed, so that a
    // tick in flight meets the deletion. Sanitizer builds show any touch of freed memory.
    const int lifetimesMs[] = {0, 99, 100, 101, 150, 230};
    for (int i = 0; i < static_cast<int>(std::size(lifetimesMs)); ++i)
    {
        AEffect* record = createEffectInstance<Duskmere>(testHostCallback);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->flags & effFlagsHasEditor);
        if (i % 2 == 1)
        {
            record->dispatcher(record, effEditOpen, 0, 0, nullptr, 0.0f);
            record->dispatcher(record, effEditIdle, 0, 0, nullptr, 0.0f);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimesMs[i]));
        if (i % 2 == 1)
            record->dispatcher(record, effEditClose, 0, 0, nullptr, 0.0f);
        record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
    }
}

// Everything a host does at once: audio on one thread, automation on another, and the editor
// thread opening, idling (sometimes not for a while) and closing, while the timer ticks. Run
// under ThreadSanitizer (DUSKMERE_TSAN) this shows that the tick, idle, open and close never
// meet on shared state without order. With the stand-in window open the tick's window steps
// and the frame's drawing run too, on the editor thread and, while idle stays away, on the
// timer's.
void runLikeAHost(EditorFactory factory)
{
    // A class derived from the editor rewrites its dispatch after the editor's constructor has
    // started the timer; so the effect is built on the manual clock and the timer's thread is
    // started once construction is over, as for the plain editor.
    setEditorFactory(factory);
    CVSTGUITimer::useManualClock(true);
    auto effect = std::make_unique<Duskmere>(testHostCallback);
    DuskmereEditor& editor = editorOf(*effect);
    editor.timer->stop();
    CVSTGUITimer::useManualClock(false);
    ASSERT_TRUE(editor.timer->start());
    effect->resume();
    std::atomic<bool> stop{false};

    std::thread audio(
        [&]
        {
            std::vector<float> inL(64), inR(64), outL(64), outR(64);
            float* in[2] = {inL.data(), inR.data()};
            float* out[2] = {outL.data(), outR.data()};
            for (int block = 0; !stop.load(); ++block)
            {
                for (int n = 0; n < 64; ++n)
                    inL[n] = inR[n] = (n + block) % 32 == 0 ? 0.9f : 0.0f;
                effect->processReplacing(in, out, 64);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    std::thread automation(
        [&]
        {
            const int32_t moved[] = {kParamEr2Delay, kParamWidth,  kParamLrPreDelay,
                                     kParamType,     kParamLrSync, kParamDecay};
            for (int n = 0; !stop.load(); ++n)
            {
                effect->setParameter(moved[n % 6], static_cast<float>(n % 17) / 16.0f);
                if (n % 50 == 0)
                    effect->setProgram(n / 50 % kNumPrograms);
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });

    // Editor thread: open, idle at 20 ms, a stretch without idle past the timer's patience,
    // close, a stretch closed.
    for (int round = 0; round < 2; ++round)
    {
        editor.open(nullptr);
        for (int n = 0; n < 15; ++n)
        {
            editor.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(650));
        editor.idle();
        editor.close();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    stop.store(true);
    audio.join();
    automation.join();

    // Quiet now: within a few ticks every change has been applied.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_FALSE(effect->earlyTimesDirty.load());
    EXPECT_FALSE(effect->preDelayDirty.load());
    effect->suspend();
}

TEST(EditorThreads, TickIdleOpenCloseAudioAndAutomationRunTogether)
{
    runLikeAHost(&createDuskmereEditor);
}

TEST(EditorThreads, TheWindowStepsAndDrawingRunTogetherWithAllOfIt)
{
    runLikeAHost(&makeStandInWindowEditor);
}

} // namespace
