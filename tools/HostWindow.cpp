#include "tools/HostWindow.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

struct CHostWindow::State
{
    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t window = 0;
    int width = 0;
    int height = 0;
    bool swapBytes = false; // the server's image byte order differs from ours

    ~State()
    {
        if (c)
            xcb_disconnect(c);
    }

    // Window coordinates to root coordinates; the window stays where it was put unless a
    // window manager moved it.
    bool toRoot(int x, int y, int& rootX, int& rootY)
    {
        xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, screen->root, int16_t(x), int16_t(y)), nullptr);
        if (!r)
            return false;
        rootX = r->dst_x;
        rootY = r->dst_y;
        std::free(r);
        return true;
    }

    void fake(uint8_t type, uint8_t detail, int rootX = 0, int rootY = 0)
    {
        xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, screen->root, int16_t(rootX),
                            int16_t(rootY), 0);
    }

    void sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
};

namespace
{
bool littleEndianHost()
{
    const uint32_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// True when the root visual is 24 bits of 8-bit red, green and blue in 32-bit pixels, the
// layout of cairo's RGB24.
bool rootVisualIsRgb24(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    if (screen->root_depth != 24 && screen->root_depth != 32)
        return false;
    bool words = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth)
            words = f.data->bits_per_pixel == 32;
    if (!words)
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                       v.data->blue_mask == 0xff;
    return false;
}
} // namespace

std::unique_ptr<CHostWindow> CHostWindow::create(const std::string& display, int width, int height,
                                                 const char* title, std::string& error)
{
    if (width < 1 || height < 1 || width > 32767 || height > 32767)
    {
        error = "window size out of range";
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->c = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(s->c))
    {
        error = "cannot connect to the display";
        return nullptr;
    }
    const xcb_setup_t* setup = xcb_get_setup(s->c);
    s->screen = xcb_setup_roots_iterator(setup).data;
    if (!rootVisualIsRgb24(setup, s->screen))
    {
        error = "the display's visual is not 24-bit RGB";
        return nullptr;
    }
    s->swapBytes = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndianHost();
    xcb_test_get_version_reply_t* version =
        xcb_test_get_version_reply(s->c, xcb_test_get_version(s->c, 2, 2), nullptr);
    if (!version)
    {
        error = "the display has no XTest extension";
        return nullptr;
    }
    std::free(version);

    s->width = width;
    s->height = height;
    s->window = xcb_generate_id(s->c);
    const uint32_t values[] = {s->screen->black_pixel};
    xcb_create_window(s->c, XCB_COPY_FROM_PARENT, s->window, s->screen->root, 0, 0, uint16_t(width),
                      uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->screen->root_visual,
                      XCB_CW_BACK_PIXEL, values);
    if (title)
        xcb_change_property(s->c, XCB_PROP_MODE_REPLACE, s->window, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, uint32_t(std::strlen(title)), title);
    xcb_map_window(s->c, s->window);
    s->sync();
    return std::unique_ptr<CHostWindow>(new CHostWindow(std::move(s)));
}

CHostWindow::CHostWindow(std::unique_ptr<State> state) : state(std::move(state)) {}

CHostWindow::~CHostWindow()
{
    if (state->c && !xcb_connection_has_error(state->c))
    {
        xcb_destroy_window(state->c, state->window);
        xcb_flush(state->c);
    }
}

unsigned long CHostWindow::windowId() const
{
    return state->window;
}

void* CHostWindow::parentPointer() const
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(state->window));
}

int CHostWindow::width() const
{
    return state->width;
}
int CHostWindow::height() const
{
    return state->height;
}

void CHostWindow::sync()
{
    state->sync();
}

bool CHostWindow::isConnected() const
{
    return !xcb_connection_has_error(state->c);
}

int CHostWindow::childCount()
{
    xcb_query_tree_reply_t* r =
        xcb_query_tree_reply(state->c, xcb_query_tree(state->c, state->window), nullptr);
    if (!r)
        return 0;
    const int n = xcb_query_tree_children_length(r);
    std::free(r);
    return n;
}

cairo_surface_t* CHostWindow::grab()
{
    const int w = state->width;
    const int h = state->height;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(image);
        return nullptr;
    }
    cairo_surface_flush(image);
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // In bands, so that no reply exceeds the server's maximum request length.
    const int bandRows = std::max(1, (1 << 18) / w);
    for (int top = 0; top < h; top += bandRows)
    {
        const int rows = std::min(bandRows, h - top);
        xcb_get_image_reply_t* r =
            xcb_get_image_reply(state->c,
                                xcb_get_image(state->c, XCB_IMAGE_FORMAT_Z_PIXMAP, state->window, 0,
                                              int16_t(top), uint16_t(w), uint16_t(rows), ~0u),
                                nullptr);
        if (!r || xcb_get_image_data_length(r) < w * rows * 4)
        {
            std::free(r);
            cairo_surface_destroy(image);
            return nullptr;
        }
        const uint8_t* data = xcb_get_image_data(r);
        const int rowBytes = xcb_get_image_data_length(r) / rows;
        for (int y = 0; y < rows; ++y)
        {
            uint8_t* out = pixels + (top + y) * stride;
            const uint8_t* in = data + y * rowBytes;
            for (int x = 0; x < w; ++x)
            {
                uint32_t value;
                std::memcpy(&value, in + 4 * x, 4);
                if (state->swapBytes)
                    value = __builtin_bswap32(value);
                value &= 0xffffff;
                std::memcpy(out + 4 * x, &value, 4);
            }
        }
        std::free(r);
    }
    cairo_surface_mark_dirty(image);
    return image;
}

unsigned CHostWindow::pixel(int x, int y)
{
    xcb_get_image_reply_t* r =
        xcb_get_image_reply(state->c,
                            xcb_get_image(state->c, XCB_IMAGE_FORMAT_Z_PIXMAP, state->window,
                                          int16_t(x), int16_t(y), 1, 1, ~0u),
                            nullptr);
    if (!r)
        return ~0u;
    unsigned value = ~0u;
    if (xcb_get_image_data_length(r) >= 4)
    {
        uint32_t word;
        std::memcpy(&word, xcb_get_image_data(r), 4);
        if (state->swapBytes)
            word = __builtin_bswap32(word);
        value = word & 0xffffff;
    }
    std::free(r);
    return value;
}

void CHostWindow::moveTo(int x, int y)
{
    int rootX = x, rootY = y;
    state->toRoot(x, y, rootX, rootY);
    state->fake(XCB_MOTION_NOTIFY, 0, rootX, rootY);
    state->sync();
}

void CHostWindow::press(int button)
{
    state->fake(XCB_BUTTON_PRESS, uint8_t(button));
    state->sync();
}

void CHostWindow::release(int button)
{
    state->fake(XCB_BUTTON_RELEASE, uint8_t(button));
    state->sync();
}

void CHostWindow::click(int x, int y, int button)
{
    moveTo(x, y);
    press(button);
    release(button);
}

void CHostWindow::drag(int x0, int y0, int x1, int y1, int steps)
{
    moveTo(x0, y0);
    press(1);
    if (steps < 1)
        steps = 1;
    for (int i = 1; i <= steps; ++i)
        moveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    release(1);
}

bool CHostWindow::key(unsigned keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(state->c);
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        state->c, xcb_get_keyboard_mapping(state->c, first, uint8_t(count)), nullptr);
    if (!r)
        return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    const int perCode = r->keysyms_per_keycode;
    int code = -1;
    bool shifted = false;
    for (int k = 0; k < count && code < 0; ++k)
        for (int level = 0; level < std::min(perCode, 2) && code < 0; ++level)
            if (syms[k * perCode + level] == keysym)
            {
                code = first + k;
                shifted = level == 1;
            }
    uint8_t shiftCode = 0;
    for (int k = 0; k < count && shifted && shiftCode == 0; ++k)
        if (syms[k * perCode] == 0xffe1) // Shift_L
            shiftCode = uint8_t(first + k);
    std::free(r);
    if (code < 0 || (shifted && shiftCode == 0))
        return false;
    if (shifted)
        state->fake(XCB_KEY_PRESS, shiftCode);
    state->fake(XCB_KEY_PRESS, uint8_t(code));
    state->fake(XCB_KEY_RELEASE, uint8_t(code));
    if (shifted)
        state->fake(XCB_KEY_RELEASE, shiftCode);
    state->sync();
    return true;
}

void CHostWindow::wheel(int x, int y, int notches)
{
    moveTo(x, y);
    const int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i)
    {
        press(button);
        release(button);
    }
}
