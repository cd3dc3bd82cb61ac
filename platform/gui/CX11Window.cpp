#include "platform/gui/CX11Window.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CX11Keyboard.h"
#include "platform/gui/VstKeyCode.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace
{

// A second press of the same button this soon and this close makes a double click; the
// usual desktop defaults.
constexpr uint32_t kDoubleClickMs = 400;
constexpr int kDoubleClickDistance = 4;

// X11 caps window sizes at 16 bits.
constexpr int kMaxWindowSide = 32767;

// Bytes of a PutImage request before its pixels.
constexpr uint32_t kPutImageHeaderBytes = 24;

// How long the window waits for an answer of the server while it is made. A server that is
// slower than this, or a connection that lost the answer (libxcb can, when its own memory runs
// out), makes no window rather than a host that hangs.
constexpr auto kReplyPatience = std::chrono::seconds(3);

// Room for rows converted to a visual that does not take cairo's pixels as they are.
constexpr uint32_t kConvertedBytes = 64 * 1024;

// The kit's modifiers, buttons and virtual keys for X11's.
int32_t modifiersOf(uint16_t state)
{
    int32_t m = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        m |= kShift;
    if (state & XCB_MOD_MASK_CONTROL)
        m |= kControl;
    if (state & XCB_MOD_MASK_1)
        m |= kAlt;
    return m;
}

int32_t buttonOf(xcb_button_t button)
{
    switch (button)
    {
    case 1:
        return kLButton;
    case 2:
        return kMButton;
    case 3:
        return kRButton;
    default:
        return 0;
    }
}

int32_t heldButtonOf(uint16_t state)
{
    if (state & XCB_BUTTON_MASK_1)
        return kLButton;
    if (state & XCB_BUTTON_MASK_2)
        return kMButton;
    if (state & XCB_BUTTON_MASK_3)
        return kRButton;
    return 0;
}

// The keypad's twins (KP_Home, KP_Left, ...) count as the keys they stand for.
unsigned char virtualKeyOf(unsigned keysym)
{
    switch (keysym)
    {
    case 0xff08:
        return VKEY_BACK;
    case 0xff09:
        return VKEY_TAB;
    case 0xff0d:
        return VKEY_RETURN;
    case 0xff1b:
        return VKEY_ESCAPE;
    case 0xff50:
    case 0xff95:
        return VKEY_HOME;
    case 0xff51:
    case 0xff96:
        return VKEY_LEFT;
    case 0xff52:
    case 0xff97:
        return VKEY_UP;
    case 0xff53:
    case 0xff98:
        return VKEY_RIGHT;
    case 0xff54:
    case 0xff99:
        return VKEY_DOWN;
    case 0xff55:
        return VKEY_PAGEUP;
    case 0xff56:
        return VKEY_PAGEDOWN;
    case 0xff57:
    case 0xff9c:
        return VKEY_END;
    case 0xff8d:
        return VKEY_ENTER;
    case 0xffff:
    case 0xff9f:
        return VKEY_DELETE;
    default:
        return 0;
    }
}

CPlatformEvent makeEvent(CPlatformEvent::Type type, int x, int y)
{
    CPlatformEvent e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

xcb_screen_t* screenOfRoot(xcb_connection_t* c, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

// How the window's visual stores a pixel in a ZPixmap image, and the tables that turn cairo's
// 8-bit channels into it.
struct CPixelFormat
{
    uint8_t depth = 0;
    uint8_t bitsPerPixel = 0; // 8, 16, 24 or 32
    uint8_t scanlinePad = 0;  // bits
    xcb_visualid_t visual = 0;
    bool msbFirst = false;
    // The image rows of cairo's RGB24 / ARGB32 words go to the server unchanged.
    bool takesCairoWords = false;
    uint32_t red[256] = {};
    uint32_t green[256] = {};
    uint32_t blue[256] = {};
};

// The reply to request `sequence`, or null (with *error set when the server refused it) once
// the server answered with an error, the connection broke or patience ran out.
void* awaitReply(xcb_connection_t* c, unsigned int sequence, xcb_generic_error_t** error)
{
    *error = nullptr;
    xcb_flush(c);
    const auto end = std::chrono::steady_clock::now() + kReplyPatience;
    for (;;)
    {
        void* reply = nullptr;
        if (xcb_poll_for_reply(c, sequence, &reply, error))
            return reply;
        const auto now = std::chrono::steady_clock::now();
        if (xcb_connection_has_error(c) || now >= end)
            return nullptr;
        pollfd readable = {xcb_get_file_descriptor(c), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        ::poll(&readable, 1, int(left.count()) + 1);
    }
}

// Whether a checked request was carried out: a round trip after it tells.
bool succeeded(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t* error = nullptr;
    void* sync = awaitReply(c, xcb_get_input_focus(c).sequence, &error);
    const bool answered = sync != nullptr;
    std::free(sync);
    std::free(error);
    if (!answered)
        return false;
    void* none = nullptr;
    error = nullptr;
    if (!xcb_poll_for_reply(c, cookie.sequence, &none, &error))
        return false;
    std::free(none);
    const bool refused = error != nullptr;
    std::free(error);
    return !refused;
}

// Bits set in a mask, and whether they are one run.
bool contiguousMask(uint32_t mask, int& shift, int& bits)
{
    if (mask == 0)
        return false;
    shift = __builtin_ctz(mask);
    const uint32_t run = mask >> shift;
    if ((run & (run + 1)) != 0)
        return false;
    bits = __builtin_popcount(run);
    return true;
}

// Each 8-bit value, rounded to the channel's width and moved into place.
bool fillChannel(uint32_t mask, uint32_t (&table)[256])
{
    int shift = 0;
    int bits = 0;
    if (!contiguousMask(mask, shift, bits) || bits > 16)
        return false;
    const uint32_t top = (1u << bits) - 1;
    for (uint32_t v = 0; v < 256; ++v)
        table[v] = ((v * top + 127) / 255) << shift;
    return true;
}

bool describeVisual(const xcb_setup_t* setup, uint8_t depth, const xcb_visualtype_t& v,
                    CPixelFormat& format)
{
    format.depth = depth;
    format.visual = v.visual_id;
    format.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    format.bitsPerPixel = 0;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
        {
            format.bitsPerPixel = it.data->bits_per_pixel;
            format.scanlinePad = it.data->scanline_pad;
        }
    const uint8_t bpp = format.bitsPerPixel;
    if ((bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) ||
        (format.scanlinePad != 8 && format.scanlinePad != 16 && format.scanlinePad != 32) ||
        (bpp < 32 && ((v.red_mask | v.green_mask | v.blue_mask) >> bpp) != 0))
        return false;
    if (!fillChannel(v.red_mask, format.red) || !fillChannel(v.green_mask, format.green) ||
        !fillChannel(v.blue_mask, format.blue))
        return false;
    format.takesCairoWords = bpp == 32 && !format.msbFirst && v.red_mask == 0xff0000 &&
                             v.green_mask == 0xff00 && v.blue_mask == 0xff;
    return true;
}

// The visual the window draws with: the screen's root visual when the frame's colours can be
// shown in it (TrueColor; DirectColor only as the root visual, whose default colour map the
// desktop has set up), else the deepest TrueColor visual the screen offers. False when there
// is none (a screen of colour maps only).
bool chooseVisual(const xcb_setup_t* setup, const xcb_screen_t* screen, CPixelFormat& format)
{
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual &&
                (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                 v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                describeVisual(setup, d.data->depth, *v.data, format))
                return true;
    bool found = false;
    CPixelFormat candidate;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                (!found || d.data->depth > format.depth) &&
                describeVisual(setup, d.data->depth, *v.data, candidate))
            {
                format = candidate;
                found = true;
            }
    return found;
}

// Said once per process: a host opening many editors on such a screen gets one line.
void reportNoUsableVisual()
{
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::fprintf(stderr, "Duskmere: this X screen offers no TrueColor visual; the editor "
                             "window cannot be shown\n");
}

// Bytes of a ZPixmap row of `w` pixels.
uint32_t paddedRowBytes(const CPixelFormat& f, int w)
{
    const uint32_t bits = uint32_t(w) * f.bitsPerPixel;
    return (bits + f.scanlinePad - 1) / f.scanlinePad * f.scanlinePad / 8;
}

// One row of cairo words in the window's pixel format.
void convertRow(const CPixelFormat& f, const unsigned char* from, int w, uint8_t* to)
{
    const int bytes = f.bitsPerPixel / 8;
    for (int i = 0; i < w; ++i, from += 4, to += bytes)
    {
        uint32_t argb;
        std::memcpy(&argb, from, 4);
        const uint32_t pixel =
            f.red[(argb >> 16) & 0xff] | f.green[(argb >> 8) & 0xff] | f.blue[argb & 0xff];
        for (int b = 0; b < bytes; ++b)
            to[b] = uint8_t(pixel >> (8 * (f.msbFirst ? bytes - 1 - b : b)));
    }
}

} // namespace

struct CX11Window::State
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_pixmap_t backBuffer = 0;
    xcb_gcontext_t gc = 0;
    xcb_colormap_t colormap = 0; // made only for a visual other than the root's
    int width = 0;
    int height = 0;
    CPixelFormat format;
    uint32_t maxRequestBytes = 0;

    bool alive = true;
    bool windowGone = false; // destroyed with its parent
    bool closedReported = false;

    // The last press, for double clicks.
    int lastButton = 0;
    uint32_t lastPressTime = 0;
    int lastX = 0;
    int lastY = 0;
    bool lastWasDouble = false;

    CX11Keyboard keyboard;
    // Rows converted to the window's format, for visuals that do not take cairo's words: a few
    // rows at a time, never a whole frame.
    std::vector<uint8_t> converted;

    ~State()
    {
        if (!connection)
            return;
        keyboard.release();
        if (!xcb_connection_has_error(connection))
        {
            if (gc)
                xcb_free_gc(connection, gc);
            if (backBuffer)
                xcb_free_pixmap(connection, backBuffer);
            if (colormap)
                xcb_free_colormap(connection, colormap);
            // After the parent died the window is already gone; the BadWindow this earns is
            // only queued, and the connection closes next anyway.
            if (window && !windowGone)
                xcb_destroy_window(connection, window);
            xcb_flush(connection);
        }
        xcb_disconnect(connection);
    }

    void copyToWindow(int x, int y, int w, int h)
    {
        xcb_copy_area(connection, backBuffer, window, gc, int16_t(x), int16_t(y), int16_t(x),
                      int16_t(y), uint16_t(w), uint16_t(h));
    }

    void handle(const xcb_generic_event_t* ev,
                const std::function<void(const CPlatformEvent&)>& sink);
    void handleButton(const xcb_button_press_event_t* ev, bool press,
                      const std::function<void(const CPlatformEvent&)>& sink);
};

CX11Window::CX11Window(std::unique_ptr<State> s) : state(std::move(s)) {}

CX11Window::~CX11Window() = default;

CX11Window* CX11Window::create(unsigned long parentWindowId, int width, int height)
{
    try
    {
        return createIn(parentWindowId, width, height);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr; // what was made is released on the way out
    }
}

CX11Window* CX11Window::createIn(unsigned long parentWindowId, int width, int height)
{
    if (parentWindowId == 0 || parentWindowId > 0xffffffffUL || width <= 0 || height <= 0 ||
        width > kMaxWindowSide || height > kMaxWindowSide)
        return nullptr;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return nullptr;

    auto s = std::make_unique<State>();
    s->connection = xcb_connect(display, nullptr);
    xcb_connection_t* c = s->connection;
    if (xcb_connection_has_error(c))
        return nullptr; // State's destructor disconnects

    // The parent decides the screen; a parent id that names no window ends here.
    const xcb_window_t parent = xcb_window_t(parentWindowId);
    xcb_generic_error_t* geometryError = nullptr;
    auto* geometry = static_cast<xcb_get_geometry_reply_t*>(
        awaitReply(c, xcb_get_geometry(c, parent).sequence, &geometryError));
    std::free(geometryError);
    if (!geometry)
        return nullptr;
    xcb_screen_t* screen = screenOfRoot(c, geometry->root);
    std::free(geometry);
    if (!screen)
        return nullptr;

    s->width = width;
    s->height = height;
    if (!chooseVisual(xcb_get_setup(c), screen, s->format))
    {
        reportNoUsableVisual();
        return nullptr;
    }
    s->maxRequestBytes = xcb_get_maximum_request_length(c) * 4;
    if (!s->format.takesCairoWords)
    {
        const uint32_t rowBytes = paddedRowBytes(s->format, width);
        const uint32_t rows = std::max<uint32_t>(1, kConvertedBytes / rowBytes);
        s->converted.resize(size_t(rows) * rowBytes);
    }
    xcb_colormap_t colormap = screen->default_colormap;
    if (s->format.visual != screen->root_visual)
    {
        s->colormap = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, s->colormap, screen->root,
                            s->format.visual);
        colormap = s->colormap;
    }

    // No background: the server never clears the window, so exposed parts keep their pixels
    // until the back buffer is copied over them, with no flash in between. Border pixel and
    // colormap are given so that a parent of another visual is no BadMatch.
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t eventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                               XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                               XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE |
                               XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, eventMask, colormap};
    const xcb_void_cookie_t created = xcb_create_window_checked(
        c, s->format.depth, window, parent, 0, 0, uint16_t(width), uint16_t(height), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, s->format.visual,
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    // Refused, e.g., when the parent id names a pixmap or the parent just died.
    if (!succeeded(c, created))
        return nullptr;
    s->window = window;

    s->backBuffer = xcb_generate_id(c);
    xcb_create_pixmap(c, s->format.depth, s->backBuffer, window, uint16_t(width), uint16_t(height));
    s->gc = xcb_generate_id(c);
    const uint32_t gcValues[] = {0, 0}; // black, and no GraphicsExpose / NoExpose events
    xcb_create_gc(c, s->gc, s->backBuffer, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, gcValues);
    const xcb_rectangle_t all = {0, 0, uint16_t(width), uint16_t(height)};
    xcb_poly_fill_rectangle(c, s->backBuffer, s->gc, 1, &all);

    s->keyboard.load(c);

    xcb_map_window(c, window);
    xcb_flush(c);
    // Ids and requests of a connection that broke on the way are worthless.
    if (xcb_connection_has_error(c))
        return nullptr;
    return new CX11Window(std::move(s));
}

void CX11Window::present(cairo_surface_t* image, int x, int y, int w, int h)
{
    State& s = *state;
    if (!s.alive || !image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
        return;
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return;
    cairo_surface_flush(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int right = std::min({x + w, s.width, cairo_image_surface_get_width(image)});
    const int bottom = std::min({y + h, s.height, cairo_image_surface_get_height(image)});
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (!pixels || x >= right || y >= bottom)
        return;
    w = right - x;
    h = bottom - y;

    // The region goes into the back buffer in as many requests as the server's size limit
    // asks for, then to the window in one copy.
    const CPixelFormat& f = s.format;
    const uint32_t limit = s.maxRequestBytes - kPutImageHeaderBytes;
    auto put = [&](int top, int rows, uint32_t bytes, const uint8_t* data)
    {
        xcb_put_image(s.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, s.backBuffer, s.gc, uint16_t(w),
                      uint16_t(rows), int16_t(x), int16_t(top), 0, f.depth, bytes, data);
    };
    if (f.takesCairoWords)
    {
        // Straight from the image: rows of its full width lie back to back and go several at
        // a time; a narrower region goes a row per request.
        const uint32_t rowBytes = uint32_t(w) * 4;
        const bool contiguous = uint32_t(stride) == rowBytes;
        const int rowsPerRequest = contiguous ? std::max(1, int(limit / rowBytes)) : 1;
        for (int top = y; top < bottom; top += rowsPerRequest)
        {
            const int rows = std::min(rowsPerRequest, bottom - top);
            put(top, rows, uint32_t(rows) * rowBytes,
                pixels + size_t(top) * size_t(stride) + size_t(x) * 4);
        }
    }
    else
    {
        const uint32_t rowBytes = paddedRowBytes(f, w);
        const uint32_t room = std::min<uint32_t>(limit, uint32_t(s.converted.size()));
        const int rowsPerRequest = std::max(1, int(room / rowBytes));
        for (int top = y; top < bottom; top += rowsPerRequest)
        {
            const int rows = std::min(rowsPerRequest, bottom - top);
            for (int r = 0; r < rows; ++r)
                convertRow(f, pixels + size_t(top + r) * size_t(stride) + size_t(x) * 4, w,
                           s.converted.data() + size_t(r) * rowBytes);
            put(top, rows, uint32_t(rows) * rowBytes, s.converted.data());
        }
    }
    s.copyToWindow(x, y, w, h);
    xcb_flush(s.connection);
}

bool CX11Window::pumpEvents(const std::function<void(const CPlatformEvent&)>& sink)
{
    State& s = *state;
    if (s.alive)
    {
        while (xcb_generic_event_t* ev = xcb_poll_for_event(s.connection))
        {
            // Freed also when the sink gives up half-way (memory ran out).
            const std::unique_ptr<xcb_generic_event_t, void (*)(void*)> owned(ev, std::free);
            s.handle(ev, sink);
        }
        if (xcb_connection_has_error(s.connection))
            s.alive = false;
        else
            xcb_flush(s.connection); // expose repaints
    }
    if (!s.alive && !s.closedReported)
    {
        s.closedReported = true;
        sink(makeEvent(CPlatformEvent::kClosed, 0, 0));
    }
    return s.alive;
}

void CX11Window::State::handle(const xcb_generic_event_t* ev,
                               const std::function<void(const CPlatformEvent&)>& sink)
{
    switch (ev->response_type & 0x7f)
    {
    case 0:
        // An X error of an earlier request: with xcb it is only a report. The ones that can
        // come (a dead window or parent) show up as DestroyNotify or a dead connection too.
        break;
    case XCB_EXPOSE:
    {
        auto e = reinterpret_cast<const xcb_expose_event_t*>(ev);
        if (e->window != window)
            break;
        copyToWindow(e->x, e->y, e->width, e->height);
        CPlatformEvent out = makeEvent(CPlatformEvent::kExposed, e->x, e->y);
        out.width = e->width;
        out.height = e->height;
        sink(out);
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        handleButton(reinterpret_cast<const xcb_button_press_event_t*>(ev),
                     (ev->response_type & 0x7f) == XCB_BUTTON_PRESS, sink);
        break;
    case XCB_MOTION_NOTIFY:
    {
        auto e = reinterpret_cast<const xcb_motion_notify_event_t*>(ev);
        CPlatformEvent out = makeEvent(CPlatformEvent::kMouseMove, e->event_x, e->event_y);
        out.button = heldButtonOf(e->state);
        out.modifiers = modifiersOf(e->state);
        sink(out);
        break;
    }
    case XCB_KEY_PRESS:
    {
        auto e = reinterpret_cast<const xcb_key_press_event_t*>(ev);
        CPlatformEvent out = makeEvent(CPlatformEvent::kKeyDown, e->event_x, e->event_y);
        out.modifiers = modifiersOf(e->state);
        out.virtualKey =
            virtualKeyOf(keyboard.translate(e->detail, e->state, out.text, sizeof out.text));
        sink(out);
        break;
    }
    case XCB_FOCUS_OUT:
    {
        // Focus moving inside the window, or a grab's temporary diversion, is no loss.
        auto e = reinterpret_cast<const xcb_focus_out_event_t*>(ev);
        if (e->event == window && e->mode != XCB_NOTIFY_MODE_GRAB &&
            e->mode != XCB_NOTIFY_MODE_UNGRAB && e->detail != XCB_NOTIFY_DETAIL_INFERIOR &&
            e->detail != XCB_NOTIFY_DETAIL_POINTER)
            sink(makeEvent(CPlatformEvent::kFocusLost, 0, 0));
        break;
    }
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(ev)->window == window)
        {
            alive = false;
            windowGone = true;
        }
        break;
    case XCB_MAPPING_NOTIFY:
        if (reinterpret_cast<const xcb_mapping_notify_event_t*>(ev)->request ==
            XCB_MAPPING_KEYBOARD)
            keyboard.load(connection);
        break;
    default:
        break;
    }
}

void CX11Window::State::handleButton(const xcb_button_press_event_t* e, bool press,
                                     const std::function<void(const CPlatformEvent&)>& sink)
{
    CPlatformEvent out = makeEvent(CPlatformEvent::kMouseDown, e->event_x, e->event_y);
    out.modifiers = modifiersOf(e->state);
    if (e->detail == 4 || e->detail == 5)
    {
        // A wheel step comes as a press and a release of button 4 (up) or 5 (down).
        if (!press)
            return;
        out.type = CPlatformEvent::kMouseWheel;
        out.wheelDelta = e->detail == 4 ? 1.0f : -1.0f;
        sink(out);
        return;
    }
    if (e->detail < 1 || e->detail > 3)
        return; // horizontal wheel and extra buttons
    out.button = buttonOf(e->detail);
    if (!press)
    {
        out.type = CPlatformEvent::kMouseUp;
        sink(out);
        return;
    }
    // Server timestamps are 32-bit milliseconds that wrap; the unsigned difference copes.
    const bool isDouble = !lastWasDouble && lastButton == e->detail &&
                          uint32_t(e->time - lastPressTime) <= kDoubleClickMs &&
                          std::abs(e->event_x - lastX) <= kDoubleClickDistance &&
                          std::abs(e->event_y - lastY) <= kDoubleClickDistance;
    out.clickCount = isDouble ? 2 : 1;
    lastWasDouble = isDouble;
    lastButton = e->detail;
    lastPressTime = e->time;
    lastX = e->event_x;
    lastY = e->event_y;
    sink(out);
}

void CX11Window::takeKeyboardFocus()
{
    State& s = *state;
    if (!s.alive)
        return;
    // Refused with BadMatch while the window is not viewable; that error is only queued.
    xcb_set_input_focus(s.connection, XCB_INPUT_FOCUS_PARENT, s.window, XCB_CURRENT_TIME);
    xcb_flush(s.connection);
}

unsigned long CX11Window::getWindowId() const
{
    return state->window;
}
int CX11Window::getWidth() const
{
    return state->width;
}
int CX11Window::getHeight() const
{
    return state->height;
}
bool CX11Window::isAlive() const
{
    return state->alive;
}
