#include "platform/gui/CBitmap.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CPngLookup.h"
#include "platform/gui/PngImages.h"

#include <cairo.h>

CBitmap::CBitmap(const char* resourceName)
{
    const CPngBytes bytes = findPng(resourceName);
    int w = 0;
    int h = 0;
    if (!readPngSize(bytes.data, bytes.size, w, h))
        return;
    sharedBytes = bytes.data;
    sharedSize = bytes.size;
    width = w;
    height = h;
}

CBitmap::CBitmap(const unsigned char* pngBytes, std::size_t size)
{
    decodeTried = true;
    surface = decodePng(pngBytes, size);
    if (!surface)
        return;
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
}

CBitmap::~CBitmap()
{
    if (surface)
        cairo_surface_destroy(surface);
}

cairo_surface_t* CBitmap::getSurface() const
{
    // One try per bitmap: bytes that do not decode are not decoded again at every redraw.
    if (!decodeTried)
    {
        decodeTried = true;
        surface = openSharedPng(sharedBytes, sharedSize);
    }
    return surface;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}
