#pragma once

// Where everything of the editor window stands: the control tags, the bitmaps, and the knob
// table from which open builds the 33 knobs and their value fields. Rectangles are left, top,
// right, bottom in the pixels of the page that holds the view (the main page and the credits
// page start at the window's origin; the cover's one child is in cover coordinates).
// Constant data; any thread.

#include "resources/WindowLayout.h"

#include <cstdint>

// Tags of the controls that are not parameters (a parameter's control has its index as tag).
enum EditorTag : int32_t
{
    kTagCreditsShow = 2000,  // logo button on the main page
    kTagCreditsHide = 2001,  // the whole credits page
    kTagWorkshopHide = 2002, // HIDE tab of the workshop strip: shows the cover
    kTagWorkshopShow = 2003, // the whole cover: uncovers the strip
    kTagRoomPicture = 2006,
    kTagMixLock = 2007,
    kTagPresetMenu = 2008,
    kTagPresetSubmenu = 3000, // + index of the category's first preset
    kTagValueEdit = 5000      // + parameter index
};

using CLayoutRect = layout::CLayoutRect;
using KnobStrip = layout::KnobStrip;
constexpr int kNumKnobStrips = layout::kNumKnobStrips;

struct CStripInfo
{
    const char* resource;
    int frameHeight;
};
extern const CStripInfo knobStrips[kNumKnobStrips];

struct CKnobRow
{
    int32_t tag; // parameter index
    KnobStrip strip;
    CLayoutRect knob;
    bool hasField; // a value field (tag kTagValueEdit + tag) at `field`
    CLayoutRect field;
};
constexpr int kNumKnobs = 33;
// In the order open builds them; the LOCK switch goes in after the mix knob (DryWet's row).
extern const CKnobRow knobTable[kNumKnobs];

// True when parameter `index` has a value field.
bool hasValueField(int32_t index);

// Bitmap resources by role.
extern const char* const kBackgroundBitmap; // main page; its size is the window's
extern const char* const kCreditsBitmap;
extern const char* const kCoverBitmap;
extern const char* const kMeterBitmap;
extern const char* const kLockSwitchBitmap;
extern const char* const kRoomPictureBitmap;
