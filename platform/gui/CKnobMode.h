#pragma once

// How knobs follow a drag; the editor chooses one for all its knobs (setKnobMode).

#include <cstdint>

enum CKnobMode : int32_t
{
    kCircularMode = 0,    // the value follows the pointer's angle around the knob
    kRelativCircularMode, // the value follows the change of that angle
    kLinearMode           // the value follows straight travel: up and right increase it
};
