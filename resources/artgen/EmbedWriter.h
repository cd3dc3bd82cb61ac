#pragma once

#include <string>
#include <vector>

// Writes the C++ source that carries the PNGs into the library: one byte array per image and
// the name table declared in resources/EmbeddedPngs.h.

struct CEncodedPng
{
    std::string name;
    std::vector<unsigned char> bytes;
};

// Returns false when the file cannot be written.
bool writeEmbeddedSource(const std::string& path, const std::vector<CEncodedPng>& pngs);
