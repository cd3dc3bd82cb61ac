#pragma once

// Numbers typed into the editor's value fields, turned into parameter values. A field accepts
// digits, "." and "-" only; the number is read the way a stream reads a float, whatever locale
// the host runs in, and converted by the inverse of the parameter's display formula, so that
// typing what a field shows gives back (about) the value it shows.
// Pure functions: any thread, allocate only inside the stream.

#include <cstdint>

// Every character of text is one of "0123456789.-", and there is at least one.
bool isTypedNumberText(const char* text);

// The number at the start of the text, read as a standard stream extraction of a float in the
// classic locale: reading stops at the first character that cannot continue it ("1-2" reads 1,
// "1.2.3" reads 1.2). Text that holds no number ("-", ".", "--1") or a number too large for a
// float reads 0.
float readTypedNumber(const char* text);

// The value of parameter `index` for the typed number n, limited to 0..1; false for a parameter
// without a value field (nothing is to be set).
bool typedNumberToValue(int32_t index, float n, float& value);
