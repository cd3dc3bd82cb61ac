#pragma once

// The kit's editor binding: an AEffEditor that the effect forwards the host's editor requests
// to, and the VSTGUIEditorInterface its frame talks to. It keeps the effect (AEffEditor::effect),
// the frame (VSTGUIEditorInterface::frame: a plug-in's open stores it, its close clears it),
// and the editor rectangle the host reads (rect). The host's idle call runs the frame's idle,
// guarded against re-entry through inIdleStuff. Editor (host UI) thread only.

#include "platform/gui/VSTGUIEditorInterface.h"
#include "platform/gui/VstKeyCode.h"
#include "platform/vst/AEffEditor.h"

#include <cstdint>
#include <vector>

class AudioEffect;

class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface
{
public:
    // Registers itself as the effect's editor (AudioEffect::setEditor: the effect owns the
    // editor from now on and deletes it) and records the current tick count. Allocates one
    // gesture count per parameter of the effect.
    explicit AEffGUIEditor(AudioEffect* effect);
    // Ends open gestures, then releases a frame that is still held; touches nothing else of
    // the effect, which is deleting it.
    ~AEffGUIEditor() override;

    // *rect points at rect; true.
    bool getRect(ERect** rect) override;
    // Records the parent window; true. A plug-in's open builds its frame on top of this.
    bool open(void* ptr) override;
    // Releases the frame if one is still held and forgets the parent window.
    void close() override;
    // Runs the frame's idle unless the editor is already inside its idle processing.
    void idle() override;

    // Keys and wheel notches the host forwards: to the frame's focus view or open menu, and to
    // the view under the pointer. True when taken.
    virtual bool onKeyDown(VstKeyCode& keyCode);
    virtual bool onKeyUp(VstKeyCode& keyCode);
    virtual bool onWheel(float distance);

    // The mode every knob of this editor follows (kCircularMode until set).
    void setKnobMode(int32_t mode) { knobMode = mode; }
    int32_t getKnobMode() const override { return knobMode; }

    // Lets the frame catch up from inside a long operation: one guarded idle, at most every
    // kIdleRateMs.
    void doIdleStuff() override;
    // Milliseconds of a monotonic clock.
    static uint32_t getTicks();
    // Sleeps; never on an audio thread.
    static void wait(uint32_t milliseconds);

    // A control's gesture, with the control's tag as `index` (the frame passes it on): for a
    // parameter of the effect the host hears begin and end through the effect, once per
    // gesture on that parameter however many controls join in. Other tags (a value field's, a
    // page button's) stay here.
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;

    AudioEffect* getEffect() override { return effect; }
    CFrame* getFrame() const override { return frame; }

    // The least time between two idle runs of doIdleStuff.
    static constexpr uint32_t kIdleRateMs = 10;

protected:
    // Ends every gesture the host heard begin and not yet end, so its pairs balance when a
    // window goes in the middle of a drag. close and the destructor run it before the frame
    // goes; an editor that takes its window down before calling close runs it first.
    void endOpenEdits();

    ERect rect{0, 0, 0, 0};
    // Set while the editor runs its own idle processing; an idle call then does nothing.
    bool inIdleStuff = false;

private:
    // Lets go of the frame if one is held; frame is null before the frame goes, so nothing its
    // teardown reaches finds it half released.
    void releaseFrame();

    uint32_t lastTicks;
    // Per parameter index of the effect: gestures begun and not ended.
    std::vector<int32_t> openEdits;
    int32_t knobMode = kCircularMode;
};
