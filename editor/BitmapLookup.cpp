#include "editor/BitmapLookup.h"

#include "resources/Resources.h"

CPngBytes findDuskmerePng(const char* name)
{
    const CResourceBytes bytes = findPngResource(name);
    return {bytes.data, bytes.size};
}

void installDuskmereBitmaps()
{
    setPngLookup(&findDuskmerePng);
}
