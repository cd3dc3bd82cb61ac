#include "platform/gui/PngImages.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace
{

// The largest side cairo makes an image surface of.
constexpr uint32_t kMaxSide = 32767;

struct CDecodedPng
{
    const unsigned char* data;
    std::size_t size;
    cairo_surface_t* image; // owns the pixels; kept until the process ends
    CDecodedPng* next;
};

// A handful of images per process: a list is enough.
std::mutex decodedMutex;
CDecodedPng* decodedList = nullptr;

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

uint32_t bigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

cairo_surface_t* decodedImage(const unsigned char* data, std::size_t size)
{
    std::lock_guard<std::mutex> lock(decodedMutex);
    for (CDecodedPng* entry = decodedList; entry; entry = entry->next)
        if (entry->data == data && entry->size == size)
            return entry->image;
    CDecodedPng* entry = new (std::nothrow) CDecodedPng{data, size, nullptr, decodedList};
    if (!entry)
        return nullptr;
    cairo_surface_t* image = decodePng(data, size);
    if (!image)
    {
        delete entry;
        return nullptr;
    }
    entry->image = image;
    decodedList = entry;
    return image;
}

} // namespace

cairo_surface_t* decodePng(const unsigned char* data, std::size_t size)
{
    if (!data || size == 0)
        return nullptr;
    CPngReader reader{data, size, 0};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS || !cairo_image_surface_get_data(image))
    {
        cairo_surface_destroy(image);
        return nullptr;
    }
    return image;
}

cairo_surface_t* openSharedPng(const unsigned char* data, std::size_t size)
{
    if (!data || size == 0)
        return nullptr;
    cairo_surface_t* image = decodedImage(data, size);
    if (!image)
        return nullptr;
    cairo_surface_t* view = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(image), cairo_image_surface_get_format(image),
        cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
        cairo_image_surface_get_stride(image));
    if (cairo_surface_status(view) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(view);
        return nullptr;
    }
    return view;
}

bool readPngSize(const unsigned char* data, std::size_t size, int& width, int& height)
{
    // The signature, then the IHDR chunk: length 13, type, width and height big-endian.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    width = 0;
    height = 0;
    if (!data || size < 24 || std::memcmp(data, kSignature, 8) != 0 ||
        bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = bigEndian32(data + 16);
    const uint32_t h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return false;
    width = int(w);
    height = int(h);
    return true;
}
