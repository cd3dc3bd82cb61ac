#pragma once

#include <cstddef>

// The table of embedded PNGs that the build generates from the artwork (EmbeddedPngs.cpp in
// the build tree): one entry per bitmap, with its resource name and its bytes. Constant data;
// any thread.
struct CEmbeddedPng
{
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

extern const CEmbeddedPng kEmbeddedPngs[];
extern const std::size_t kEmbeddedPngCount;
