#pragma once

#include "platform/gui/CPlatformEvent.h"

#include <cairo.h>

#include <functional>
#include <memory>

// The editor's platform window: an X11 child of the host's parent window with its own X
// connection, a server-side back buffer that present() fills and expose events repaint from,
// and non-blocking event reading. Every operation runs on the editor thread only; none of them
// blocks on the user, none is fatal to the process whatever the X server does.
class CX11Window
{
public:
    // Connects to $DISPLAY and makes a mapped child window of the given size at (0, 0) of the
    // parent, on the root visual when it is TrueColor (any depth: 8, 16, 24, 30 bits...), else
    // on the screen's deepest TrueColor visual. nullptr when there is no display, the parent is
    // not a window, a side is not within 1..32767, or the screen has no TrueColor visual (said
    // once on stderr) or memory runs out. Allocates; makes round trips to the server.
    static CX11Window* create(unsigned long parentWindowId, int width, int height);
    // Destroys the window and closes the connection; safe after the parent or the server died.
    ~CX11Window();
    CX11Window(const CX11Window&) = delete;
    CX11Window& operator=(const CX11Window&) = delete;

    // Shows the region (x, y, w, h) of an image surface (CAIRO_FORMAT_ARGB32 or RGB24) at the
    // same place in the window, clipped to both. The region is copied into the back buffer and
    // from there to the window in one step, so it never shows half drawn. On a 24- or 32-bit
    // visual the image's rows are sent as they are; on any other TrueColor visual a few rows at
    // a time are converted first. Other formats are ignored.
    void present(cairo_surface_t* image, int x, int y, int w, int h);
    // Delivers every queued event to sink without blocking. Returns false once the window or
    // the connection is gone (after delivering one kClosed).
    bool pumpEvents(const std::function<void(const CPlatformEvent&)>& sink);
    // Gives the keyboard to this window, for hosts that forward no keys to plug-in windows.
    void takeKeyboardFocus();

    unsigned long getWindowId() const;
    int getWidth() const;
    int getHeight() const;
    bool isAlive() const;

    struct State; // the X connection and everything that hangs on it

private:
    explicit CX11Window(std::unique_ptr<State> state);
    // create's work; may throw std::bad_alloc, which create turns into nullptr.
    static CX11Window* createIn(unsigned long parentWindowId, int width, int height);
    std::unique_ptr<State> state;
};
