#pragma once

#include "effect/Parameters.h"

// The read-only factory presets: 54 rows of the 35 parameter values, their names and the
// eight categories the editor's browser groups them in. The first 16 rows seed the effect's
// programs. The editor compares current values with these rows for exact equality, so every
// user reads the same stored floats. Constant data; any thread.

constexpr int32_t kNumFactoryPresets = 54;
constexpr int32_t kNumFactoryCategories = 8;
constexpr int kPresetNameLength = 24; // characters, without the terminating NUL

extern const float factoryPresetValues[kNumFactoryPresets][kNumParams];
extern const char factoryPresetNames[kNumFactoryPresets][kPresetNameLength + 1];
// Category of each preset, never decreasing from one preset to the next.
extern const int32_t factoryPresetCategory[kNumFactoryPresets];
extern const char factoryCategoryNames[kNumFactoryCategories][kPresetNameLength + 1];
