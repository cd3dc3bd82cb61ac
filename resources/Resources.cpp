#include "resources/Resources.h"

// Placeholder table until the artwork generator fills it: nothing is embedded yet.
CResourceBytes findPngResource(const char*)
{
    return {};
}
