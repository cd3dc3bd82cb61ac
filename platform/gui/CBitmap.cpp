#include "platform/gui/CBitmap.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CPngLookup.h"

#include <cairo.h>

#include <cstring>

namespace
{
struct CPngReader
{
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

cairo_status_t readPngBytes(void* closure, unsigned char* out, unsigned int length)
{
    CPngReader* reader = static_cast<CPngReader*>(closure);
    if (length > reader->size - reader->position)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

CBitmap::CBitmap(const char* resourceName)
{
    if (!resourceName)
        return;
    const CPngBytes bytes = findPng(resourceName);
    decode(bytes.data, bytes.size);
}

CBitmap::CBitmap(const unsigned char* pngBytes, std::size_t size)
{
    decode(pngBytes, size);
}

CBitmap::~CBitmap()
{
    if (surface)
        cairo_surface_destroy(surface);
}

void CBitmap::decode(const unsigned char* pngBytes, std::size_t size)
{
    if (!pngBytes || size == 0)
        return;
    CPngReader reader{pngBytes, size, 0};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(decoded);
        return;
    }
    surface = decoded;
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}
