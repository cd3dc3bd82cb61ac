#include "platform/gui/CTextLabel.h"

#include <cstring>

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style), text(text ? text : "")
{
}

CTextLabel::CTextLabel(const CRect& size, CControlListener* listener, int32_t tag, const char* text,
                       CBitmap* background, int32_t style)
    : CParamDisplay(size, listener, tag, background, style), text(text ? text : "")
{
}

CTextLabel::CTextLabel(const CTextLabel& other) : CParamDisplay(other), text(other.text) {}

void CTextLabel::setText(const char* newText)
{
    const char* value = newText ? newText : "";
    if (text == value)
        return;
    text = value;
    setDirty(true);
}

bool CTextLabel::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CTextLabel") == 0) || CParamDisplay::isTypeOf(name);
}
