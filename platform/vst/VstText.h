#pragma once

// The bounded copy every text handed to the host goes through.

#include "platform/vst/AEffect.h"

// Copies at most maxLen characters of src into dst, fills dst with NULs up to maxLen when src
// is shorter, and writes a NUL at dst[maxLen]: dst receives exactly maxLen + 1 bytes. A null
// src copies the empty text; a negative maxLen counts as 0. Returns dst. Any thread; no
// allocation.
char* vst_strncpy(char* dst, const char* src, VstInt32 maxLen);
