#pragma once

// A font: family name, size in pixels and style. The kit resolves the name through fontconfig
// ("Arial" becomes Liberation Sans on a Debian system) the first time the font is drawn and
// keeps the resolved face until the font changes or goes. Editor thread only.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CPoint.h"

#include <cstdint>
#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

enum CTxtFace : int32_t
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3
};

class CFontDesc : public CBaseObject
{
public:
    CFontDesc(const char* name = "", const CCoord& size = 0, int32_t style = kNormalFace);
    CFontDesc(const CFontDesc& other);
    ~CFontDesc() override;
    CFontDesc& operator=(const CFontDesc&) = delete;

    const char* getName() const { return name.c_str(); }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }
    void setName(const char* newName);
    void setSize(CCoord newSize) { size = newSize; }
    void setStyle(int32_t newStyle);

    // The cairo face of this font's family and style, falling back to cairo's own sans-serif
    // face when fontconfig finds nothing; null (no text is drawn) when fontconfig cannot load
    // its configuration or memory runs out. Owned by the font. Allocates once.
    cairo_font_face_t* getFontFace() const;
    // Width in pixels of a UTF-8 text in this font (its advance).
    CCoord getStringWidth(const char* text) const;

private:
    void releaseFace();

    std::string name;
    CCoord size;
    int32_t style;
    mutable cairo_font_face_t* face = nullptr;
};

typedef CFontDesc* CFontRef;

// The kit's shared fonts, owned by the kit and alive for the whole process; views that use one
// remember and forget it like any other font.
extern const CFontRef kSystemFont;          // Arial 12
extern const CFontRef kNormalFontVeryBig;   // Arial 18
extern const CFontRef kNormalFontBig;       // Arial 14
extern const CFontRef kNormalFont;          // Arial 12, the default of text views and menus
extern const CFontRef kNormalFontSmall;     // Arial 11
extern const CFontRef kNormalFontSmaller;   // Arial 10
extern const CFontRef kNormalFontVerySmall; // Arial 9
