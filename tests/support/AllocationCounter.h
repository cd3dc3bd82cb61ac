#pragma once

// Counts the heap allocations (malloc and its kin, operator new) that the calling thread makes
// between the two calls. Linked into a test binary, it replaces the process's allocator entry
// points (they forward to glibc's), so it sees the effect's and the C++ runtime's requests too.

void startCountingAllocations();
long stopCountingAllocations(); // the count since the start
