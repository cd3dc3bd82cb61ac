#pragma once

// A key press as the kit's views receive it: the character typed (a Unicode code point, 0 for
// keys that type none), a virtual key for the keys that edit or navigate, and the modifiers.
// The virtual key and modifier numbers are those of the VST 2.4 key messages.

#include <cstdint>

struct VstKeyCode
{
    int32_t character = 0;
    unsigned char virt = 0;     // VstVirtualKey, 0 for a plain character
    unsigned char modifier = 0; // VstModifierKey bits
};

enum VstVirtualKey : unsigned char
{
    VKEY_BACK = 1,
    VKEY_TAB = 2,
    VKEY_RETURN = 4,
    VKEY_ESCAPE = 6,
    VKEY_SPACE = 7,
    VKEY_END = 9,
    VKEY_HOME = 10,
    VKEY_LEFT = 11,
    VKEY_UP = 12,
    VKEY_RIGHT = 13,
    VKEY_DOWN = 14,
    VKEY_PAGEUP = 15,
    VKEY_PAGEDOWN = 16,
    VKEY_ENTER = 19,
    VKEY_DELETE = 22
};

enum VstModifierKey : unsigned char
{
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_CONTROL = 1 << 3
};
