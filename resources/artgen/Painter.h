#pragma once

#include <cairo.h>

// Drawing helpers shared by every bitmap of the panel: the palette, rounded shapes, plates and
// wells, and text in the panel's typeface. Build-time tool only; nothing here reaches the plug-in.

struct CRgb
{
    double r, g, b;
};

// A colour from 0..255 components, the way the palette is written down.
constexpr CRgb rgb(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

CRgb mix(CRgb a, CRgb b, double t);

// The palette: deep blue-grey surfaces, cool light-grey print, one warm amber accent, and the
// cream of the backlit read-outs that carry dark text.
namespace palette
{
constexpr CRgb kShadow = rgb(8, 10, 14);
constexpr CRgb kDeep = rgb(20, 24, 31);
constexpr CRgb kBase = rgb(31, 37, 46);
constexpr CRgb kPlate = rgb(40, 47, 58);
constexpr CRgb kPlateHi = rgb(50, 58, 71);
constexpr CRgb kEdgeHi = rgb(78, 89, 106);
constexpr CRgb kWell = rgb(14, 17, 22);
constexpr CRgb kPrint = rgb(186, 196, 208);
constexpr CRgb kPrintDim = rgb(116, 128, 143);
constexpr CRgb kAccent = rgb(226, 164, 86);
constexpr CRgb kAccentDim = rgb(150, 104, 52);
constexpr CRgb kCream = rgb(234, 222, 194);
constexpr CRgb kCreamDark = rgb(205, 190, 156);
constexpr CRgb kScreen = rgb(132, 147, 163);
constexpr CRgb kScreenLow = rgb(104, 118, 134);
constexpr CRgb kSpectrum = rgb(222, 224, 222);
constexpr CRgb kKnobCap = rgb(246, 247, 249);
constexpr CRgb kKnobSkirt = rgb(176, 184, 194);
constexpr CRgb kPointer = rgb(36, 42, 52);
} // namespace palette

struct CBox
{
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
    CBox grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

enum class EAlign
{
    left,
    centre,
    right
};

struct CTextStyle
{
    double size = 9;
    bool bold = true;
    double tracking = 0; // extra pixels after each letter
    CRgb colour = palette::kPrint;
    double alpha = 1;
    EAlign align = EAlign::centre;
};

void setColour(cairo_t* cr, CRgb c, double alpha = 1);
// An opaque colour stop of a gradient.
void addColourStop(cairo_pattern_t* pattern, double offset, CRgb c);
void roundedRect(cairo_t* cr, const CBox& b, double radius);

// Fixed font options, so the same text gives the same pixels at every build.
void useTextFont(cairo_t* cr, double size, bool bold);

// Width of text drawn with the style's font and tracking.
double textWidth(cairo_t* cr, const char* text, const CTextStyle& style);

// Draws text with its baseline at y; x is its left end, centre or right end per style.align.
void drawText(cairo_t* cr, const char* text, double x, double y, const CTextStyle& style);

// Text whose capitals are centred vertically on cy.
void drawTextCentred(cairo_t* cr, const char* text, double x, double cy, const CTextStyle& style);

// A raised panel: soft drop shadow, a faint vertical gradient and a bright top edge.
void drawPlate(cairo_t* cr, const CBox& b, double radius, CRgb top, CRgb bottom);

// A recess cut into the panel: dark fill, shadowed top edge, light lower lip.
void drawWell(cairo_t* cr, const CBox& b, double radius, CRgb fill);

// A backlit read-out that carries dark text: a well holding a cream glass.
void drawCreamGlass(cairo_t* cr, const CBox& b, double radius);

// Small screw head with a slot at the given angle (radians).
void drawScrew(cairo_t* cr, double cx, double cy, double radius, double slotAngle);
