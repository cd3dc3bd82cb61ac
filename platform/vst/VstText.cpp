#include "platform/vst/VstText.h"

#include <cstring>

char* vst_strncpy(char* dst, const char* src, VstInt32 maxLen)
{
    const std::size_t bound = maxLen > 0 ? static_cast<std::size_t>(maxLen) : 0;
    std::strncpy(dst, src ? src : "", bound);
    dst[bound] = 0;
    return dst;
}
