#pragma once

#include <cstdint>

// The late-reverb combs' modulated-delay tables. A table holds, for each LFO position, the
// delay in samples: half a sine period that starts and ends at kDelayTableBase samples (at
// 44.1 kHz, scaled to the table's rate) and dips by the comb's depth in the middle. It depends
// on nothing but (modDepth, tableRate), and a process needs only a few such pairs at a time
// (three depths, one rate per instance), so there is one table per pair, shared by every comb
// of every tank and instance that sweeps it. A table is filled before it is first handed out
// and never written again; it lives while any comb holds a reference to it.
//
// Threads: acquire and release on any thread but the audio thread (construction, sample-rate
// changes, destruction); they take a lock the audio thread never sees. Reading a table that a
// comb holds takes no lock.

constexpr int32_t kDelayTableSize = 50000;
// Table index per unit of LFO phase: phase 0.5 would land on the last entry.
constexpr float kDelayTableScale = 99998.0f;
// The delay at both ends of the sweep, in samples at 44100 Hz.
constexpr double kDelayTableBase = 50.0;

// Allocates the first time a pair is asked for while no one holds it (and computes its 50000
// sines). The kDelayTableSize entries for modDepth at tableRate, with a reference that the
// caller hands back through releaseDelayTable; null when the table cannot be allocated.
const float* acquireDelayTable(double modDepth, float tableRate);

// Allocates nothing. Hands back a reference that acquireDelayTable gave; the last one frees
// the table. Null does nothing.
void releaseDelayTable(const float* table);

// Allocates nothing. The number of distinct tables alive in the process.
int32_t liveDelayTables();
