#pragma once

#include <cairo.h>

// The eleven bitmaps of the editor, each drawn on a new image surface that the caller destroys.
// RGB24 surfaces become RGB PNGs, ARGB32 ones RGBA PNGs.

cairo_surface_t* drawReverbBackground();               // 985 x 504, RGB
cairo_surface_t* drawCreditsPage(const char* version); // 985 x 504, RGB
cairo_surface_t* drawWorkshopCover();                  // 984 x 138, RGBA
cairo_surface_t* drawMeterBar();                       // 12 x 98, RGBA
cairo_surface_t* drawKnobGradStrip(bool rightHalf);    // 80 x 3850: 50 frames of 77, RGBA
cairo_surface_t* drawKnobNoGradStrip(bool rightHalf);  // 66 x 3200: 50 frames of 64, RGBA
cairo_surface_t* drawKnobTinyStrip();                  // 40 x 1950: 50 frames of 39, RGBA
cairo_surface_t* drawRoundSwitch();                    // 33 x 68: off above, on below, RGBA
cairo_surface_t* drawRoomCube(); // 90 x 594: 9 frames of 66, XXS to XTREM, RGBA

// Where the knob art sits inside a frame of each strip, so the panel can caption it.
namespace knobart
{
constexpr int kFrames = 50;
constexpr double kGradCentreY = 45; // in a 77-pixel frame; the caption band is above
constexpr double kGradRingRadius = 30;
constexpr double kNoGradCentreY = 32; // in a 64-pixel frame
constexpr double kNoGradRadius = 25;
constexpr double kTinyCentreY = 19.5; // in a 39-pixel frame
constexpr double kTinyRadius = 13.5;
} // namespace knobart
