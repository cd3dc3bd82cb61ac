#pragma once

#include <cfenv>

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
    CFloatingPointHold() { std::feholdexcept(&host); }
    ~CFloatingPointHold() { std::fesetenv(&host); }
    CFloatingPointHold(const CFloatingPointHold&) = delete;
    CFloatingPointHold& operator=(const CFloatingPointHold&) = delete;

private:
    std::fenv_t host;
};
