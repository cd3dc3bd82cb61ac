// The value texts of AudioEffect: int2string, float2string, dB2string.

#include "platform/vst/AudioEffect.h"
#include "platform/vst/VstText.h"

#include <cmath>
#include <cstring>

namespace
{
// Every float text is exactly this many characters before the caller's cut.
constexpr int kFloatTextLength = 8;

// Writes the decimal digits of n (n >= 0, at least one digit) at out; returns the count.
int writeDigits(long long n, char* out)
{
    char reversed[24];
    int count = 0;
    do
    {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = 0; i < count; ++i)
    {
        out[i] = reversed[count - 1 - i];
    }
    return count;
}

// The 8-character text of value, before any cut.
void formatFloat(float value, char* out)
{
    if (std::isnan(value))
    {
        std::strcpy(out, "NaN");
        return;
    }
    // Widening to double is exact, and so are floor and every step below: a float's fraction
    // has few enough significant bits that multiplying by ten and dropping the integer part
    // never rounds within the digits shown, so the digits are the exact expansion, cut off.
    double v = value;
    const bool negative = v < 0.0;
    if (negative)
    {
        v = -v;
    }
    int length = 0;
    if (negative)
    {
        out[length++] = '-';
    }
    // Sign, integer digits and the point must fit in the 8 characters.
    const double limit = negative ? 1e6 : 1e7;
    if (!(v < limit))
    {
        std::strcpy(out, "Huge!");
        return;
    }
    const double integerPart = std::floor(v);
    double fraction = v - integerPart;
    length += writeDigits(static_cast<long long>(integerPart), out + length);
    out[length++] = '.';
    while (length < kFloatTextLength)
    {
        fraction *= 10.0;
        const int digit = static_cast<int>(fraction);
        out[length++] = static_cast<char>('0' + digit);
        fraction -= digit;
    }
    out[length] = 0;
}
} // namespace

void AudioEffect::int2string(VstInt32 value, char* text, VstInt32 maxLen)
{
    char buffer[24] = {0};
    if (value >= 100000000)
    {
        std::strcpy(buffer, "Huge!");
    }
    else if (value != 0)
    {
        long long n = value; // wide enough to negate the most negative value
        int length = 0;
        if (n < 0)
        {
            buffer[length++] = '-';
            n = -n;
        }
        length += writeDigits(n, buffer + length);
        buffer[length] = 0;
    }
    vst_strncpy(text, buffer, maxLen);
}

void AudioEffect::float2string(float value, char* text, VstInt32 maxLen)
{
    char buffer[16];
    formatFloat(value, buffer);
    vst_strncpy(text, buffer, maxLen);
}

void AudioEffect::dB2string(float value, char* text, VstInt32 maxLen)
{
    if (value <= 0.0f)
    {
        vst_strncpy(text, "-oo", maxLen);
        return;
    }
    const float level = static_cast<float>(20.0 * static_cast<double>(std::log10(value)));
    float2string(level, text, maxLen);
}
