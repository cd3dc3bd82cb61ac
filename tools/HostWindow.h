#pragma once

// The host's side of a plug-in editor window, as a DAW has it on X11: its own connection to the
// display, a top-level window to hand to effEditOpen, a copy of what the window shows (the
// plug-in's child windows included) and input faked through the XTest extension, which the X
// server delivers like a real mouse. Used by the screenshot command and the window tests.
//
// Threads: one thread at a time; nothing here runs on an audio thread (round trips, allocation).

#include <cairo.h>

#include <memory>
#include <string>

class CHostWindow
{
public:
    // Connects to `display` (empty: $DISPLAY) and maps a top-level window of width x height at
    // (0, 0) of the root. Null with a reason in error when there is no display, no usable
    // visual or no XTest.
    static std::unique_ptr<CHostWindow> create(const std::string& display, int width, int height,
                                               const char* title, std::string& error);
    ~CHostWindow();
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;

    // The id to hand to effEditOpen (as a pointer-sized value).
    unsigned long windowId() const;
    void* parentPointer() const;
    int width() const;
    int height() const;

    // A round trip: every request sent before has been carried out by the server.
    void sync();
    // False once the connection broke (the server went away).
    bool isConnected() const;
    // How many children the window has now (the plug-in's own windows).
    int childCount();

    // What the window shows now, child windows included, as a new CAIRO_FORMAT_RGB24 image
    // (the caller destroys it); null when the window cannot be read.
    cairo_surface_t* grab();
    // One pixel of what the window shows, 0xRRGGBB, or ~0u when it cannot be read.
    unsigned pixel(int x, int y);

    // Faked input at window coordinates, carried out before they return (each ends in a round
    // trip). Buttons: 1 left, 2 middle, 3 right.
    void moveTo(int x, int y);
    void press(int button);
    void release(int button);
    void click(int x, int y, int button = 1);
    // Press at (x0, y0), move in `steps` equal steps to (x1, y1), release there.
    void drag(int x0, int y0, int x1, int y1, int steps);
    // Wheel notches at (x, y): positive up (button 4), negative down (button 5).
    void wheel(int x, int y, int notches);
    // Presses and releases the key of an X11 keysym (0xff54 Down, 0xff0d Return, '5', ...),
    // with Shift for keysyms that need it. The keys go where the server sends them: to the
    // window under the pointer, or to the one that took the focus. False when no key of the
    // keyboard gives the keysym.
    bool key(unsigned keysym);

    struct State;

private:
    explicit CHostWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};
