#pragma once

// A decoded PNG image. Built from a name, whose bytes the installed PNG lookup gives
// (CPngLookup.h), or from PNG bytes; a name the lookup does not know, or bytes that do not decode,
// give an empty bitmap of 0 x 0 pixels, which draws nothing. Views share a bitmap by
// remembering it. One thread at a time: the editor thread, or the host thread that builds an
// editor (which reads a bitmap's size). The constructors decode and allocate.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CRect.h"

#include <cstddef>

class CDrawContext;
typedef struct _cairo_surface cairo_surface_t;

class CBitmap : public CBaseObject
{
public:
    explicit CBitmap(const char* resourceName);
    CBitmap(const unsigned char* pngBytes, std::size_t size);
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }
    bool isLoaded() const { return surface != nullptr; }

    // Draws the pixels from offset (in bitmap coordinates) on into rect, unscaled and clipped
    // to rect (context->drawBitmap).
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);

    // The decoded image (CAIRO_FORMAT_ARGB32 or RGB24), null when empty. Owned by the bitmap.
    cairo_surface_t* getSurface() const { return surface; }

private:
    void decode(const unsigned char* pngBytes, std::size_t size);

    cairo_surface_t* surface = nullptr;
    CCoord width = 0;
    CCoord height = 0;
};
