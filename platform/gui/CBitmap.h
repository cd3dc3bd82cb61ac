#pragma once

// A PNG image. Made from a name, whose bytes the installed PNG lookup gives (CPngLookup.h): its
// size comes from the PNG's header, and its pixels are decoded when it is first drawn, once per
// process, and shared with every other bitmap of the same name. Or made from PNG bytes of the
// caller's, decoded at once into pixels of its own. A name the lookup does not know, or bytes
// that are no PNG, give an empty bitmap of 0 x 0 pixels, which draws nothing; so do bytes whose
// pixels do not decode (a named bitmap keeps its header's size and draws nothing). Views share
// a bitmap by remembering it. One thread at a time: the editor thread, or the host thread that
// builds an editor (which reads a bitmap's size). The constructors allocate; drawing a named
// bitmap the first time decodes.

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
    // Whether there is an image to draw: a size, and pixels or bytes to decode them from.
    bool isLoaded() const { return width > 0 && height > 0; }

    // Draws the pixels from offset (in bitmap coordinates) on into rect, unscaled and clipped
    // to rect (context->drawBitmap).
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);

    // The decoded image (CAIRO_FORMAT_ARGB32 or RGB24), null when empty or undecodable; a named
    // bitmap decodes (or finds its shared pixels) at the first call. Owned by the bitmap; read
    // only.
    cairo_surface_t* getSurface() const;

private:
    // The lookup's bytes of a named bitmap, decoded at the first getSurface.
    const unsigned char* sharedBytes = nullptr;
    std::size_t sharedSize = 0;
    mutable bool decodeTried = false;
    mutable cairo_surface_t* surface = nullptr;
    CCoord width = 0;
    CCoord height = 0;
};
