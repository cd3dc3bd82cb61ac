#include "resources/Resources.h"

#include "resources/EmbeddedPngs.h"

namespace
{
// ASCII-only case folding: resource names are plain file names, and the host's locale must not
// change what matches.
char foldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameNameIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
    {
        if (foldCase(*a) != foldCase(*b))
            return false;
    }
    return *a == *b;
}
} // namespace

CResourceBytes findPngResource(const char* name)
{
    if (!name)
        return {};
    for (std::size_t i = 0; i < kEmbeddedPngCount; ++i)
    {
        if (sameNameIgnoringCase(kEmbeddedPngs[i].name, name))
            return {kEmbeddedPngs[i].data, kEmbeddedPngs[i].size};
    }
    return {};
}
