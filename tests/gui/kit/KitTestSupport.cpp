#include "KitTestSupport.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

std::vector<unsigned char> makePng(int width, int height,
                                   const std::function<CColor(int x, int y)>& pixel)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const CColor c = pixel(x, y);
            const unsigned a = c.alpha;
            const uint32_t argb = (a << 24) | ((c.red * a / 255) << 16) |
                                  ((c.green * a / 255) << 8) | (c.blue * a / 255);
            std::memcpy(data + y * stride + x * 4, &argb, 4);
        }
    cairo_surface_mark_dirty(surface);
    std::vector<unsigned char> png;
    cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_surface_destroy(surface);
    return png;
}

CBitmap* makeBitmap(int width, int height, const std::function<CColor(int x, int y)>& pixel)
{
    const std::vector<unsigned char> png = makePng(width, height, pixel);
    return new CBitmap(png.data(), png.size());
}

CColor stripColor(int frame)
{
    return CColor(static_cast<uint8_t>(frame * 5), static_cast<uint8_t>(255 - frame * 5), 40, 255);
}

CBitmap* makeStrip(int width, int frameHeight, int frames)
{
    return makeBitmap(width, frameHeight * frames,
                      [frameHeight](int, int y) { return stripColor(y / frameHeight); });
}

static CPlatformEvent event(CPlatformEvent::Type type, int x, int y)
{
    CPlatformEvent e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

CPlatformEvent mouseDown(int x, int y, int32_t button, int32_t modifiers, int clicks)
{
    CPlatformEvent e = event(CPlatformEvent::kMouseDown, x, y);
    e.button = button;
    e.modifiers = modifiers;
    e.clickCount = clicks;
    return e;
}

CPlatformEvent mouseUp(int x, int y, int32_t button, int32_t modifiers)
{
    CPlatformEvent e = event(CPlatformEvent::kMouseUp, x, y);
    e.button = button;
    e.modifiers = modifiers;
    return e;
}

CPlatformEvent mouseMove(int x, int y, int32_t heldButton, int32_t modifiers)
{
    CPlatformEvent e = event(CPlatformEvent::kMouseMove, x, y);
    e.button = heldButton;
    e.modifiers = modifiers;
    return e;
}

CPlatformEvent mouseWheel(int x, int y, float delta, int32_t modifiers)
{
    CPlatformEvent e = event(CPlatformEvent::kMouseWheel, x, y);
    e.wheelDelta = delta;
    e.modifiers = modifiers;
    return e;
}

CPlatformEvent keyDown(unsigned char virtualKey, const char* text, int32_t modifiers)
{
    CPlatformEvent e = event(CPlatformEvent::kKeyDown, 0, 0);
    e.virtualKey = virtualKey;
    e.modifiers = modifiers;
    std::snprintf(e.text, sizeof(e.text), "%s", text);
    return e;
}

CPlatformEvent focusLost()
{
    return event(CPlatformEvent::kFocusLost, 0, 0);
}

void click(CFrame* frame, int x, int y, int32_t modifiers, int clicks)
{
    frame->onPlatformEvent(mouseDown(x, y, kLButton, modifiers, clicks));
    frame->onPlatformEvent(mouseUp(x, y, kLButton, modifiers));
}

void typeText(CFrame* frame, const char* text)
{
    for (const char* p = text; *p;)
    {
        // One UTF-8 character per key press, as the keyboard would send it.
        int length = 1;
        const unsigned char lead = static_cast<unsigned char>(*p);
        if (lead >= 0xf0)
            length = 4;
        else if (lead >= 0xe0)
            length = 3;
        else if (lead >= 0xc0)
            length = 2;
        char character[8] = {};
        std::memcpy(character, p, static_cast<std::size_t>(length));
        frame->onPlatformEvent(keyDown(0, character));
        p += length;
    }
}

bool near(const CColor& a, const CColor& b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

std::string describe(const CColor& color)
{
    return "(" + std::to_string(color.red) + ", " + std::to_string(color.green) + ", " +
           std::to_string(color.blue) + ", " + std::to_string(color.alpha) + ")";
}
