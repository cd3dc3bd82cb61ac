#pragma once

// A control that shows a fixed text (UTF-8) instead of its value. Editor thread only;
// setText allocates.

#include "platform/gui/CParamDisplay.h"

class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr,
               int32_t style = 0);
    CTextLabel(const CTextLabel& other);

    // Null reads as the empty text. Marks the label dirty when the text changes.
    virtual void setText(const char* newText);
    const char* getText() const { return text.c_str(); }

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CTextLabel(*this); }

protected:
    CTextLabel(const CRect& size, CControlListener* listener, int32_t tag, const char* text,
               CBitmap* background, int32_t style);

    std::string getDisplayText() const override { return text; }

private:
    std::string text;
};
