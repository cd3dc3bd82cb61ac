#include "platform/gui/CFontDesc.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

CFontDesc::CFontDesc(const char* name, const CCoord& size, int32_t style)
    : name(name ? name : ""), size(size), style(style)
{
}

CFontDesc::CFontDesc(const CFontDesc& other)
    : CBaseObject(other), name(other.name), size(other.size), style(other.style)
{
}

CFontDesc::~CFontDesc()
{
    releaseFace();
}

void CFontDesc::setName(const char* newName)
{
    name = newName ? newName : "";
    releaseFace();
}

void CFontDesc::setStyle(int32_t newStyle)
{
    style = newStyle;
    releaseFace();
}

void CFontDesc::releaseFace()
{
    if (face)
        cairo_font_face_destroy(face);
    face = nullptr;
}

cairo_font_face_t* CFontDesc::getFontFace() const
{
    if (face)
        return face;
    // Without a font configuration cairo would look one up itself, inside its own drawing,
    // where a failure cannot be seen: no configuration, no text.
    if (!FcInit())
        return nullptr;
    const bool bold = (style & kBoldFace) != 0;
    const bool italic = (style & kItalicFace) != 0;
    if (FcPattern* pattern = FcPatternCreate())
    {
        const FcChar8* family =
            reinterpret_cast<const FcChar8*>(name.empty() ? "sans-serif" : name.c_str());
        FcResult result = FcResultNoMatch;
        FcPattern* match = nullptr;
        if (FcPatternAddString(pattern, FC_FAMILY, family) &&
            FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) &&
            FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN) &&
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern))
        {
            FcDefaultSubstitute(pattern);
            match = FcFontMatch(nullptr, pattern, &result);
        }
        if (match)
        {
            face = cairo_ft_font_face_create_for_pattern(match);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (face && cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS)
    {
        cairo_font_face_destroy(face);
        face = nullptr;
    }
    if (!face)
        face = cairo_toy_font_face_create(
            "sans-serif", italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
            bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS)
    {
        cairo_font_face_destroy(face);
        face = nullptr;
    }
    return face;
}

CCoord CFontDesc::getStringWidth(const char* text) const
{
    if (!text || !*text)
        return 0;
    // Measured on a scratch surface of its own, so that views can lay text out without a
    // context at hand.
    static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_font_face_t* fontFace = getFontFace();
    if (!fontFace)
        return 0;
    cairo_t* cr = cairo_create(scratch);
    cairo_set_font_face(cr, fontFace);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text, &extents);
    const bool measured = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return measured ? extents.x_advance : 0;
}

namespace
{
CFontDesc systemFont("Arial", 12);
CFontDesc normalFontVeryBig("Arial", 18);
CFontDesc normalFontBig("Arial", 14);
CFontDesc normalFont("Arial", 12);
CFontDesc normalFontSmall("Arial", 11);
CFontDesc normalFontSmaller("Arial", 10);
CFontDesc normalFontVerySmall("Arial", 9);
} // namespace

const CFontRef kSystemFont = &systemFont;
const CFontRef kNormalFontVeryBig = &normalFontVeryBig;
const CFontRef kNormalFontBig = &normalFontBig;
const CFontRef kNormalFont = &normalFont;
const CFontRef kNormalFontSmall = &normalFontSmall;
const CFontRef kNormalFontSmaller = &normalFontSmaller;
const CFontRef kNormalFontVerySmall = &normalFontVerySmall;
