#pragma once

#include "effect/Parameters.h"

// The read-only factory presets: 54 rows of the 35 parameter values, their names and the
// eight categories the editor's browser groups them in. The first 16 rows seed the effect's
// programs. The editor compares current values with these rows for exact equality, so every
// user reads the same stored floats. Constant data; any thread.

constexpr int32_t kNumFactoryPresets = 54;
constexpr int32_t kNumFactoryCategories = 8;
constexpr int kPresetNameLength = 24; // characters, without the terminating NUL

// kNumFactoryPresets rows each. The bounds are left to the definitions, where they are
// counted from the initializers and checked, so that a missing row cannot read as zeros.
extern const float factoryPresetValues[][kNumParams];
extern const char factoryPresetNames[][kPresetNameLength + 1];
// Category of each preset, never decreasing from one preset to the next.
extern const int32_t factoryPresetCategory[];
// kNumFactoryCategories names.
extern const char factoryCategoryNames[][kPresetNameLength + 1];
