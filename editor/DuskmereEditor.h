#pragma once

#include "editor/CMeterScale.h"
#include "effect/Parameters.h"
#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CBaseObject.h"
#include "platform/gui/CControlListener.h"

#include <cstdint>
#include <mutex>

class CControl;
class CFFTGraph;
class CMovieBitmap;
class COptionMenu;
class CReverbCurve;
class CTextEdit;
class CTextLabel;
class CVSTGUITimer;
class CViewContainer;
class CVuMeter;
class Duskmere;

// The plug-in's editor: one per effect, made last in the effect's construction and deleted first
// in its destruction. It owns a 100 ms timer that runs for its whole life, window or not. Each
// tick applies the effect's deferred recomputations (early-reflection times, pre-delay) one
// quiet tick after the last change, and while the window shows its main page it brings the
// window up to date: preset label, controls and value texts, room picture, curve, meters and
// spectra.
//
// Threads. The kit's timer ticks on a thread of its own, the host calls open, close and idle on
// its editor thread, and views must never be touched from two threads at once. So:
//   - while the host has no window open, the timer thread runs each tick itself;
//   - while a window is open, the timer only marks a tick as due and the next idle runs it on
//     the editor thread, where drawing and control handling run too;
//   - `windowMutex` (never taken by the audio thread) keeps a tick from overlapping open, close,
//     idle and the keys the host forwards, and so covers the switch between the two cases;
//   - a host that stops calling idle with the window open does not stop the recomputations: once
//     a due tick has waited kIdleWaitTicks intervals, the timer thread runs ticks itself again,
//     under the same mutex, until idle comes back.
// Every field below is touched only with `windowMutex` held (or during construction and
// destruction, when no tick runs). The state shared with the host's other threads and the audio
// thread lives in the effect, as atomics.
class DuskmereEditor : public AEffGUIEditor, public CControlListener, public CBaseObject
{
public:
    // Timer interval.
    static constexpr uint32_t kTickMs = 100;
    // Ticks a due tick may wait for the host's idle before the timer thread runs it: 500 ms.
    static constexpr int32_t kIdleWaitTicks = 5;
    // Characters of a value text (the host's parameter text length).
    static constexpr int32_t kValueTextLength = 8;

    // Host thread that builds the effect; allocates (the timer and its thread). Reads the size
    // of the background bitmap. Throws std::bad_alloc when the timer cannot be made or started:
    // an editor that would never tick would never apply the deferred recomputations. Ticks may
    // come from the end of this constructor on, so a class derived from this one (a test's)
    // must start the timer only once it is built, and stop it first when it goes.
    explicit DuskmereEditor(Duskmere* effect);
    // Stops the timer, which waits for a tick in flight, and releases it; no tick runs after.
    // The host closes the window before; a window still open goes with the kit base.
    ~DuskmereEditor() override;

    // Host's editor thread. open and close build and take down the window (the window's own
    // code: buildWindow, takeDownWindow) with the tick kept out, around the kit base's own open
    // and close. open answers false, and leaves the editor as if it had not been called, when
    // no window could be made in a parent it was given or memory ran out; with a null parent
    // it builds the window offscreen and answers true.
    bool open(void* ptr) override;
    void close() override;
    // Host's editor thread: runs a due tick, then lets the frame read its events and redraw.
    // Memory that runs out in there costs that redraw, never the host.
    void idle() override;
    // The keys and wheel notches a host forwards reach the views: the kit's handling, with the
    // tick kept out. Host's editor thread.
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool onWheel(float distance) override;

    // The window's controls report here: editor thread, inside idle or a forwarded key or
    // wheel notch, so with windowMutex held. Every change it reports to the host lies inside
    // a gesture on that parameter (the kit's begin and end edit, which the host hears).
    void valueChanged(CControl* control) override;

    // The timer's call: one tick for CVSTGUITimer::kMsgTimer (answers kMessageNotified), nothing
    // for any other message (answers kMessageUnknown). Timer thread.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    // The value text of parameter `index`: the effect's display text followed, except for
    // In-Gain and Out-Gain, by its label, cut to 8 characters. Any thread of the editor;
    // allocates nothing.
    void getValueText(int32_t index, char (&text)[kValueTextLength + 1]);
    // Writes the value text into the parameter's value field, if it has one, and invalidates
    // the field. Caller holds windowMutex (a tick or the controls' handler); window open.
    void showValueText(int32_t index);

    // Refills the curve view from the effect's early-line times, levels, gains and pre-delay
    // and clears curveDirty; does nothing while the window is not open. Caller holds
    // windowMutex (open, a tick or the controls' handler).
    void updateReverbCurve();
    // Labels the factory preset that the current values equal. Caller holds windowMutex.
    void matchFactoryPreset();
    // Shows preset `index` in bold and makes it current; -1 marks the current one modified.
    // Caller holds windowMutex.
    void showPresetName(int32_t index);

    // Shows whether the tick waits for idle (a window is open on the host's side). Editor
    // thread or tests.
    bool isDeliveringOnIdle();

    // The editor's state, in declaration order. The window pointers are not owned (the frame
    // owns every view) and are valid only while `opened` is true.
    bool opened;
    CControl* controls[kNumParams];    // 33 knobs, the Type menu (24), the LR-Sync menu (27)
    CTextEdit* valueEdits[kNumParams]; // the value fields; only 17 exist
    CViewContainer* mainPage;
    CViewContainer* creditsPage;
    CViewContainer* workshopCover;
    CVuMeter* meters[4]; // input left, input right, output left, output right
    CMovieBitmap* roomPicture;
    CReverbCurve* reverbCurve;
    CFFTGraph* earlyGraph;
    CFFTGraph* lateGraph;
    CTextLabel* presetLabel;
    COptionMenu* presetMenu;
    bool curveDirty;
    bool coverVisible;   // kept across close and open
    CVSTGUITimer* timer; // owned
    bool pendingEarlyTimes;
    bool pendingPreDelay;
    bool creditsShown;
    int32_t currentPreset;     // 0..53, -1 for none
    char savedPresetLabel[25]; // kept across close and open
    bool presetLabelBold;
    CMeterScale meterScale;

private:
    Duskmere* duskmere() const;

    // One whole tick (steps in DuskmereEditorTick.cpp). Caller holds windowMutex.
    void runTick();
    void applyDeferredRecomputations();
    bool windowShowsMainPage() const;
    void refreshControls();
    void refreshMeters();
    void handOverSpectra();

    // The window's own code (DuskmereEditorWindow.cpp), called with windowMutex held: by open
    // after the kit base recorded the parent window, and by close before the kit base lets go
    // of the frame. buildWindow stores the frame and ends with `opened` true; false (or
    // std::bad_alloc) when the frame got no image or no window in the parent, and then
    // nothing of the window is left. takeDownWindow saves what outlives the window, clears
    // the view pointers and `opened`.
    bool buildWindow(void* parent);
    void takeDownWindow();

protected:
    // Held by every tick and by open, close, idle and the forwarded keys (see the class
    // comment); whatever touches the window's views from elsewhere takes it too. Recursive: the
    // host may call idle again from inside a control's automation call.
    std::recursive_mutex windowMutex;

private:
    // The tick's hand-over between the timer thread and the editor thread.
    bool deliverOnIdle = false;   // between the host's open and close
    bool tickDue = false;         // a tick waits for the next idle
    int32_t ticksWithoutIdle = 0; // timer intervals since idle last ran
    bool inIdle = false;          // idle is running (re-entered from inside it)
};
