#pragma once

#include "resources/WindowLayout.h"
#include "resources/artgen/Painter.h"

#include <cmath>

// The window's layout (resources/WindowLayout.h) as the painter measures it, with what only the
// artwork adds: the captions.

namespace layout
{
constexpr CBox box(const CLayoutRect& r)
{
    return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right),
            static_cast<double>(r.bottom)};
}

struct CKnobArt
{
    KnobStrip strip;
    CBox knob;
    CBox value;          // width 0 where the knob has no value field
    const char* caption; // nullptr where the workshop rows caption the knob
};

// The caption of each knob of kKnobPlaces, in its order.
constexpr const char* kKnobCaptions[kNumKnobPlaces] = {
    "LEVEL",     "LO CUT", "ABSORB", "WIDTH",    "COMPLEXITY", "LEAK > LR",
    "MIX",       "IN",     "OUT",    "BNC RATE", "BNC DEPTH",  "DAMPEN LO",
    "DAMPEN HI", "LEVEL",  "WARP",   "DECAY",    "PRE-DELAY",  "MONO"};

constexpr CKnobArt knobArt(int i)
{
    return {kKnobPlaces[i].strip, box(kKnobPlaces[i].knob), box(kKnobPlaces[i].field),
            kKnobCaptions[i]};
}

constexpr const char* kStageRowCaptions[kNumStageRows] = {"LEVEL FACTOR", "DELAY FACTOR",
                                                          "WIDTH FACTOR"};

constexpr CBox kMixLockBox = box(kMixLock);
constexpr CBox kRoomPictureBox = box(kRoomPicture);
constexpr CBox kPresetMenuBox = box(kPresetMenu);
constexpr CBox kPresetLabelBox = box(kPresetLabel);
constexpr CBox kSyncMenuBox = box(kSyncMenu);
constexpr CBox kCurveBox = box(kCurve);
constexpr CBox kSpectrumBox = box(kSpectrum);
constexpr CBox kVersionLabelBox = box(kVersionLabel);
constexpr CBox kLogoBox = box(kLogo);
constexpr CBox kHideTabBox = box(kHideTab);

constexpr const char* kSpectrumMarkTexts[kSpectrumGridColumns] = {"50", "100", "200", "500",
                                                                  "1k", "2k",  "5k",  "10k"};

// x of a frequency on the spectrum view's axis, as the view computes its grid.
inline double spectrumX(double hz)
{
    return std::trunc(spectrumAxisPosition(hz / 20, kSpectrumBox.left, kSpectrumBox.right));
}
} // namespace layout
