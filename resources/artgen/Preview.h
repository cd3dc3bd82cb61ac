#pragma once

#include <cairo.h>

// A look at the assembled main page, for the artist and the reviewer: never embedded.

struct CArtSurfaces
{
    cairo_surface_t* background;
    cairo_surface_t* cover;
    cairo_surface_t* meter;
    cairo_surface_t* gradLeft;
    cairo_surface_t* gradRight;
    cairo_surface_t* noGradLeft;
    cairo_surface_t* noGradRight;
    cairo_surface_t* tiny;
    cairo_surface_t* lockSwitch;
    cairo_surface_t* cube;
};

// The main page with frame 25 of every knob at its place, the meters partly lit, the switch,
// the room picture, sample texts in the value fields and labels, and the cover when covered.
cairo_surface_t* composePreview(const CArtSurfaces& art, bool covered, const char* version);
