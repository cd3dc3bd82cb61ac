#include "platform/gui/COffscreenContext.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace
{
// A negative side makes an empty image.
int sideOrZero(int side)
{
    return side > 0 ? side : 0;
}
} // namespace

cairo_t* COffscreenContext::makeCairo(int width, int height)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_surface_destroy(image); // now held by cr alone
    return cr;
}

COffscreenContext::COffscreenContext(int width, int height)
    : CCairoDrawContext(makeCairo(sideOrZero(width), sideOrZero(height)),
                        CRect(0, 0, sideOrZero(width), sideOrZero(height))),
      surface(cairo_surface_reference(cairo_get_target(getCairo()))), width(sideOrZero(width)),
      height(sideOrZero(height))
{
    cairo_destroy(getCairo()); // the base holds its own reference
}

COffscreenContext::~COffscreenContext()
{
    cairo_surface_destroy(surface);
}

CColor COffscreenContext::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CColor(0, 0, 0, 0);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data)
        return CColor(0, 0, 0, 0);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t argb;
    std::memcpy(&argb, data + y * stride + x * 4, 4);
    const unsigned alpha = argb >> 24;
    if (alpha == 0)
        return CColor(0, 0, 0, 0);
    auto unpremultiply = [alpha](unsigned value)
    { return static_cast<uint8_t>((value * 255 + alpha / 2) / alpha); };
    return CColor(unpremultiply((argb >> 16) & 0xff), unpremultiply((argb >> 8) & 0xff),
                  unpremultiply(argb & 0xff), static_cast<uint8_t>(alpha));
}

void COffscreenContext::clear(const CColor& color)
{
    cairo_t* cr = getCairo();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool COffscreenContext::writePng(const char* path) const
{
    if (!path || width == 0 || height == 0)
        return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}
