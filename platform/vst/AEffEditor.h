#pragma once

// Base of a plug-in's editor: the object the effect forwards the host's editor requests to
// (effEditGetRect, effEditOpen, effEditClose, effEditIdle). The effect owns it through its
// `editor` field and deletes it; a window kit derives its own editor binding from it.
//
// Threads: every operation runs on the host's editor (UI) thread; none allocates here.

#include "platform/vst/ERect.h"

class AudioEffect;

class AEffEditor
{
public:
    explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect) {}
    virtual ~AEffEditor();

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    virtual AudioEffect* getEffect() { return effect; }

    // Points *rect at the editor's own rectangle, which stays valid as long as the editor;
    // true when there is one. The base has none: *rect = null, false.
    virtual bool getRect(ERect** rect);
    // Builds the window inside the host's parent window `ptr` (an X11 window id on Linux, or
    // null for a window without parent); true when it stands. The base only records the
    // parent and answers false.
    virtual bool open(void* ptr);
    // Tears the window down; the base forgets the parent.
    virtual void close()
    {
        systemWindow = nullptr;
        opened = false;
    }
    // Between the base's open and its close, with or without a parent.
    virtual bool isOpen() { return opened; }
    // The host's regular idle call while the window is open.
    virtual void idle() {}

protected:
    AudioEffect* effect;          // not owned
    void* systemWindow = nullptr; // the host's parent window while open
    bool opened = false;          // editor thread only
};
