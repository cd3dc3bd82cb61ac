#pragma once

// What a frame knows of the editor that owns it: the frame itself (stored by the editor's
// open, cleared by its close), the knob mode its knobs follow, and the begin and end of a
// user's edit. Editor thread only.

#include "platform/gui/CKnobMode.h"

#include <cstdint>

class CFrame;

class VSTGUIEditorInterface
{
public:
    virtual ~VSTGUIEditorInterface() = default;

    virtual CFrame* getFrame() const { return frame; }
    virtual int32_t getKnobMode() const { return kCircularMode; }
    virtual void beginEdit(int32_t index) { (void)index; }
    virtual void endEdit(int32_t index) { (void)index; }
    virtual void doIdleStuff() {}

protected:
    CFrame* frame = nullptr;
};
