#pragma once

#include <cstddef>

// PNG images compiled into the library, looked up by file name ("ReverbBG.png"),
// ignoring case. Any thread; allocates nothing; the bytes live as long as the library.
struct CResourceBytes
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// A name that is not embedded gives { nullptr, 0 }.
CResourceBytes findPngResource(const char* name);
