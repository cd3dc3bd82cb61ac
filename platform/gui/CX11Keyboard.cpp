#include "platform/gui/CX11Keyboard.h"

#include <cstdarg>
#include <mutex>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace
{

// The plug-in logs nothing, and a host's terminal is no place for keymap warnings.
void silent(xkb_context*, xkb_log_level, const char*, va_list) {}

constexpr uint16_t kCoreLockBit = 1u << 1;

// One context for the process, made by the first window and kept: xkbcommon writes through a
// null pointer when an allocation inside xkb_context_new fails, so it is asked once, not at
// every open. A context is not thread-safe; the mutex serialises every use of it (loading a
// keymap), whichever editor thread loads one.
std::mutex contextMutex;

xkb_context* sharedContext()
{
    static xkb_context* context = nullptr;
    if (!context)
    {
        // The keymap comes whole from the server: no include paths and no environment needed.
        context = xkb_context_new(
            xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        if (context)
            xkb_context_set_log_fn(context, silent);
    }
    return context;
}

} // namespace

void CX11Keyboard::release()
{
    // The state, the keymap and the context count their references in plain integers.
    std::lock_guard<std::mutex> lock(contextMutex);
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    state = nullptr;
    keymap = nullptr;
    context = nullptr;
}

void CX11Keyboard::load(xcb_connection_t* connection)
{
    release();
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return;
    std::lock_guard<std::mutex> lock(contextMutex);
    if (xkb_context* shared = sharedContext())
        context = xkb_context_ref(shared);
    if (!context)
        return;
    keymap =
        xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap)
        state = xkb_state_new(keymap);
    if (!state)
    {
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
        keymap = nullptr;
        context = nullptr;
        return;
    }
    // The X11 keymap keeps the eight core modifiers under their core names.
    static const char* const coreNames[8] = {"Shift", "Lock", "Control", "Mod1",
                                             "Mod2",  "Mod3", "Mod4",    "Mod5"};
    for (int bit = 0; bit < 8; ++bit)
        coreModIndex[bit] = xkb_keymap_mod_get_index(keymap, coreNames[bit]);
}

unsigned CX11Keyboard::translate(uint8_t keycode, uint16_t coreState, char* text, size_t size)
{
    text[0] = '\0';
    if (!state)
        return 0;
    // The event carries the modifiers and the group that were in effect (XKB puts the group
    // in bits 13-14 of the core state); translating from them needs no XKB state events.
    xkb_mod_mask_t depressed = 0;
    xkb_mod_mask_t locked = 0;
    for (int bit = 0; bit < 8; ++bit)
        if ((coreState & (1u << bit)) && coreModIndex[bit] != XKB_MOD_INVALID)
            ((1u << bit) == kCoreLockBit ? locked : depressed) |= 1u << coreModIndex[bit];
    xkb_state_update_mask(state, depressed, 0, locked, 0, 0, (coreState >> 13) & 3);

    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state, keycode);
    const int length = xkb_state_key_get_utf8(state, keycode, text, size);
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (length <= 0 || size_t(length) >= size || first < 0x20 || first == 0x7f)
        text[0] = '\0';
    return sym;
}
