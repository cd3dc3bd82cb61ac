#pragma once

#include <cfenv>
#include <cstdint>
#include <xmmintrin.h>

// Keeps the host's floating-point environment as it was across one call into the plug-in. For
// the length of the call every exception is masked and the flags start clear, so a host that
// traps divide-by-zero, invalid or overflow never stops inside the plug-in (values a host may
// send, NaN or 1e30, overflow or compare unordered in the formulas and third-party drawing code
// can do the same); afterwards the host's masks, rounding and flags are back exactly as they
// were, so nothing the call raised stays behind. Results are unchanged: rounding, flush-to-zero
// and denormal modes are left alone.
//
// Any thread; allocates nothing. For the host's calls outside audio: the process calls raise
// nothing for sane input and do without it.
class CFloatingPointHold
{
public:
#if defined(__x86_64__)
    // x86-64 code, its maths library included, computes in SSE alone: MXCSR holds all of the
    // environment, and saving it is cheap (the whole environment with the x87 unit's costs
    // some 140 ns, too much for a setter that hosts call per block).
    CFloatingPointHold() : host(_mm_getcsr())
    {
        _mm_setcsr((host | kAllMasks) & ~kAllFlags);
    }
    ~CFloatingPointHold()
    {
        _mm_setcsr(host);
    }
#else
    // The i386 maths library computes in the x87 unit as well: the whole environment.
    CFloatingPointHold()
    {
        std::feholdexcept(&host);
    }
    ~CFloatingPointHold()
    {
        std::fesetenv(&host);
    }
#endif
    CFloatingPointHold(const CFloatingPointHold&) = delete;
    CFloatingPointHold& operator=(const CFloatingPointHold&) = delete;

private:
#if defined(__x86_64__)
    static constexpr uint32_t kAllFlags = 0x003F; // MXCSR's six exception flags
    static constexpr uint32_t kAllMasks = 0x1F80; // and their six masks
    uint32_t host;
#else
    std::fenv_t host;
#endif
};
