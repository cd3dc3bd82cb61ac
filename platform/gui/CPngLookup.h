#pragma once

#include <cstddef>

// How the kit is given the PNG images that a CBitmap made from a name shows. The kit holds no
// artwork of its own: whoever builds the views installs a lookup that turns a name into PNG
// bytes, and every bitmap made by name afterwards asks it.
struct CPngBytes
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// Answers the bytes of the PNG called `name` (never null), or { nullptr, 0 } for a name it does
// not know. The bytes must stay valid and unchanged for the rest of the process: bitmaps
// decoded from them are kept and shared. Called on whichever thread makes a bitmap; allocates
// nothing.
using PngLookup = CPngBytes (*)(const char* name);

// Installs the lookup used from now on; null installs none, and every name then gives an empty
// bitmap. Any thread.
void setPngLookup(PngLookup lookup);
// The bytes of `name` through the installed lookup; { nullptr, 0 } for a null name or without a
// lookup. Any thread; allocates nothing.
CPngBytes findPng(const char* name);
