#include "platform/vst/AEffEditor.h"

AEffEditor::~AEffEditor() = default;

bool AEffEditor::getRect(ERect** rect)
{
    if (rect)
    {
        *rect = nullptr;
    }
    return false;
}

bool AEffEditor::open(void* ptr)
{
    systemWindow = ptr;
    opened = true;
    return false;
}
