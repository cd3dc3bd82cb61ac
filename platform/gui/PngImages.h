#pragma once

// Decoding PNG bytes for CBitmap. Images of bytes that stay valid for the whole process (what a
// PNG lookup gives, CPngLookup.h) are decoded once and shared by every bitmap made from them:
// the bytes' address names the image. A shared image is never written and never freed; each
// bitmap draws it through a cairo surface of its own, so no cairo object is shared between
// threads.

#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

// The image of the PNG at `data`, decoded at the first call for it: a surface that the caller
// owns and destroys, reading pixels that it does not own. Null when the bytes do not decode or
// memory runs out (a later call tries again). Any thread; decodes and allocates.
cairo_surface_t* openSharedPng(const unsigned char* data, std::size_t size);

// A decoded image of the caller's own (owner destroys it); null when the bytes do not decode
// or memory runs out. Any thread; decodes and allocates.
cairo_surface_t* decodePng(const unsigned char* data, std::size_t size);

// Width and height from the PNG's header, without decoding it; false (and 0 x 0) when the
// bytes are no PNG or a side is not within 1..32767. Any thread; allocates nothing.
bool readPngSize(const unsigned char* data, std::size_t size, int& width, int& height);
