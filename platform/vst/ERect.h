#pragma once

// The editor window rectangle the host reads through effEditGetRect.

#include "platform/vst/AEffect.h"

struct ERect
{
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

static_assert(sizeof(ERect) == 8 && offsetof(ERect, right) == 6, "ERect layout");
