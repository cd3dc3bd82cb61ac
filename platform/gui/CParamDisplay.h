#pragma once

// A control that shows a text: its value as "0.50" here, a fixed text in CTextLabel, the
// current entry in COptionMenu. Unless transparent it fills its back colour and frames itself
// in its frame colour first (kNoFrame leaves the frame out). The text is drawn in the view's
// font and font colour, aligned as set (centred by default) and centred vertically.
// Defaults: kNormalFont, white text, black back and frame, anti-aliased. Editor thread only.

#include "platform/gui/CColor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFontDesc.h"

#include <string>

enum CParamDisplayStyle : int32_t
{
    kNoFrame = 1 << 0,     // no outline around the back colour
    kNoTextStyle = 1 << 1, // no text
    kNoDrawStyle = 1 << 2  // draws nothing at all
};

class CParamDisplay : public CControl
{
public:
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    CParamDisplay(const CParamDisplay& other);
    ~CParamDisplay() override;

    // The font is remembered; null is ignored.
    virtual void setFont(CFontRef newFont);
    CFontRef getFont() const { return font; }
    virtual void setFontColor(const CColor& color);
    const CColor& getFontColor() const { return fontColor; }
    virtual void setBackColor(const CColor& color);
    const CColor& getBackColor() const { return backColor; }
    virtual void setFrameColor(const CColor& color);
    const CColor& getFrameColor() const { return frameColor; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    virtual void setAntialias(bool state);
    bool getAntialias() const { return antialias; }
    virtual void setStyle(int32_t newStyle);
    int32_t getStyle() const { return style; }

    void draw(CDrawContext* context) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CParamDisplay(*this); }

protected:
    // For the displays that take input (text fields, menus).
    CParamDisplay(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                  int32_t style);

    // What draw shows.
    virtual std::string getDisplayText() const;
    virtual void drawBack(CDrawContext* context);
    virtual void drawText(CDrawContext* context, const char* text);

private:
    CFontRef font;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    int32_t style;
    bool antialias = true;
};
