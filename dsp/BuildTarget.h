#pragma once

// Which of the two builds this is. The i386 and x86-64 builds compute alike except where the
// design makes them differ on purpose (the limiter's output gain, the editor's version text).
#ifndef DUSKMERE_X32
#error "DUSKMERE_X32 comes from the duskmere_flags build target"
#endif

constexpr bool kBuildIsX32 = DUSKMERE_X32 != 0;
