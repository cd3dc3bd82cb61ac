#include "platform/gui/CX11Window.h"

#include "platform/gui/CX11Keyboard.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

unsigned modifiersOf(uint16_t state)
{
    unsigned m = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        m |= kPlatformShift;
    if (state & XCB_MOD_MASK_CONTROL)
        m |= kPlatformControl;
    if (state & XCB_MOD_MASK_1)
        m |= kPlatformAlt;
    return m;
}

int heldButtonOf(uint16_t state)
{
    if (state & XCB_BUTTON_MASK_1)
        return 1;
    if (state & XCB_BUTTON_MASK_2)
        return 2;
    if (state & XCB_BUTTON_MASK_3)
        return 3;
    return 0;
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

// True when the root visual stores pixels as 32-bit words 0x??RRGGBB, which is what cairo's
// ARGB32 and RGB24 hold, so an image row goes to the server as it is (byte-swapped for a
// big-endian server).
bool rootVisualTakesCairoPixels(xcb_connection_t* c, const xcb_screen_t* screen)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    bool words = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == screen->root_depth)
            words = it.data->bits_per_pixel == 32;
    if (!words || (screen->root_depth != 24 && screen->root_depth != 32))
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                        v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                       v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                       v.data->blue_mask == 0xff;
    return false;
}

} // namespace

struct CX11Window::State
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_pixmap_t backBuffer = 0;
    xcb_gcontext_t gc = 0;
    int width = 0;
    int height = 0;
    uint8_t depth = 0;
    bool pixelsMatch = false;
    bool swapBytes = false;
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
    std::vector<uint8_t> upload; // pixels of one PutImage request, kept between presents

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
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr);
    if (!geometry)
        return nullptr;
    xcb_screen_t* screen = screenOfRoot(c, geometry->root);
    std::free(geometry);
    if (!screen)
        return nullptr;

    s->width = width;
    s->height = height;
    s->depth = screen->root_depth;
    s->pixelsMatch = rootVisualTakesCairoPixels(c, screen);
    s->swapBytes = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    s->maxRequestBytes = xcb_get_maximum_request_length(c) * 4;

    // No background: the server never clears the window, so exposed parts keep their pixels
    // until the back buffer is copied over them, with no flash in between. Border pixel and
    // colormap are given so that a parent of another visual is no BadMatch.
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t eventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                               XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                               XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE |
                               XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, eventMask, screen->default_colormap};
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_create_window_checked(
               c, s->depth, window, parent, 0, 0, uint16_t(width), uint16_t(height), 0,
               XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
               XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
               values));
    if (error)
    {
        std::free(error); // e.g. the parent id names a pixmap, or the parent just died
        return nullptr;
    }
    s->window = window;

    s->backBuffer = xcb_generate_id(c);
    xcb_create_pixmap(c, s->depth, s->backBuffer, window, uint16_t(width), uint16_t(height));
    s->gc = xcb_generate_id(c);
    const uint32_t gcValues[] = {0, 0}; // black, and no GraphicsExpose / NoExpose events
    xcb_create_gc(c, s->gc, s->backBuffer, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, gcValues);
    const xcb_rectangle_t all = {0, 0, uint16_t(width), uint16_t(height)};
    xcb_poly_fill_rectangle(c, s->backBuffer, s->gc, 1, &all);

    s->keyboard.load(c);

    xcb_map_window(c, window);
    xcb_flush(c);
    return new CX11Window(std::move(s));
}

void CX11Window::present(cairo_surface_t* image, int x, int y, int w, int h)
{
    State& s = *state;
    if (!s.alive || !s.pixelsMatch || !image ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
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
    const uint32_t rowBytes = uint32_t(w) * 4;
    const int rowsPerRequest =
        std::max(1, int((s.maxRequestBytes - kPutImageHeaderBytes) / rowBytes));
    for (int top = y; top < bottom; top += rowsPerRequest)
    {
        const int rows = std::min(rowsPerRequest, bottom - top);
        s.upload.resize(size_t(rows) * rowBytes);
        for (int r = 0; r < rows; ++r)
        {
            const unsigned char* from = pixels + size_t(top + r) * size_t(stride) + size_t(x) * 4;
            uint8_t* to = s.upload.data() + size_t(r) * rowBytes;
            if (!s.swapBytes)
                std::memcpy(to, from, rowBytes);
            else
            {
                uint32_t word;
                for (int i = 0; i < w; ++i, from += 4, to += 4)
                {
                    std::memcpy(&word, from, 4);
                    word = __builtin_bswap32(word);
                    std::memcpy(to, &word, 4);
                }
            }
        }
        xcb_put_image(s.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, s.backBuffer, s.gc, uint16_t(w),
                      uint16_t(rows), int16_t(x), int16_t(top), 0, s.depth,
                      uint32_t(s.upload.size()), s.upload.data());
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
            s.handle(ev, sink);
            std::free(ev);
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
        out.keysym = keyboard.translate(e->detail, e->state, out.text, sizeof out.text);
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
    out.button = e->detail;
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
