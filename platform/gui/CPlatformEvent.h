#pragma once

// One input or window event as the frame receives it, in the kit's own terms: the platform
// window (CX11Window) translates its system's buttons, modifier keys and key codes into these.
// Coordinates are in window pixels.

#include <cstdint>

struct CPlatformEvent
{
    enum Type
    {
        kMouseDown,
        kMouseUp,
        kMouseMove,
        kMouseWheel,
        kKeyDown,
        kFocusLost,
        kExposed, // x, y, width, height: the area the window repainted from its last image
        kClosed   // the window or the connection is gone; pumpEvents returns false from now on
    } type;
    int x, y;
    int32_t button;           // kLButton, kMButton or kRButton (CButtonState.h); for kMouseMove the
                              // first held button or 0
    int32_t modifiers;        // kShift | kControl | kAlt (CButtonState.h)
    int clickCount;           // kMouseDown: 2 for the second press of a double click, else 1
    float wheelDelta;         // kMouseWheel: +1 up, -1 down
    unsigned char virtualKey; // kKeyDown: VKEY_RETURN, VKEY_ESCAPE, ... (VstKeyCode.h) for a key
                              // that types no character, else 0
    char text[8];             // kKeyDown: UTF-8 of the character typed, NUL-terminated; empty for
                              // keys that type none (Return, Escape, arrows, Ctrl+letter)
    int width, height;        // kExposed
};
