#pragma once

#include <cstddef>
#include <cstdint>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// Turns X11 key events into keysyms and the text they type, through the server's XKB keymap
// (xkbcommon-x11). Belongs to one window and its connection; editor thread only.
class CX11Keyboard
{
public:
    CX11Keyboard() = default;
    ~CX11Keyboard() { release(); }
    CX11Keyboard(const CX11Keyboard&) = delete;
    CX11Keyboard& operator=(const CX11Keyboard&) = delete;

    // (Re)reads the core keyboard's keymap; on a server without XKB keys then translate to
    // nothing. Round trips to the server; allocates.
    void load(xcb_connection_t* connection);
    void release();

    // The keysym of a key press with the core modifier state of its event, and its UTF-8 text
    // into text (size bytes, NUL-terminated). Keys that type no printable character (Return,
    // Escape, Ctrl+letter, arrows) get an empty text; 0 and an empty text without a keymap.
    unsigned translate(uint8_t keycode, uint16_t coreState, char* text, size_t size);

private:
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    uint32_t coreModIndex[8] = {}; // xkb modifier index of core bits Shift, Lock, Control, Mod1..5
};
