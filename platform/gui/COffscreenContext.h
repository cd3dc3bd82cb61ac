#pragma once

// A cairo draw context on an image of its own (ARGB32, cleared to transparent): what the
// frame draws into, and what tests draw views into to look at their pixels or save them as
// PNG. Editor thread only; the constructor allocates the image.

#include "platform/gui/CCairoDrawContext.h"

typedef struct _cairo_surface cairo_surface_t;

class COffscreenContext : public CCairoDrawContext
{
public:
    COffscreenContext(int width, int height);
    ~COffscreenContext() override;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    cairo_surface_t* getSurface() const { return surface; }

    // The colour at a pixel, not premultiplied; transparent black outside the image. Pending
    // drawing is flushed first.
    CColor getPixel(int x, int y) const;
    // Clears the whole image to a colour (transparent by default).
    void clear(const CColor& color = CColor(0, 0, 0, 0));
    // Writes the image as a PNG file; false on failure.
    bool writePng(const char* path) const;

private:
    static cairo_t* makeCairo(int width, int height);

    cairo_surface_t* surface;
    int width;
    int height;
};
