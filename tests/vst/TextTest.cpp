#include "platform/vst/AudioEffect.h"
#include "platform/vst/VstText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
constexpr char kMarker = '#';

// A field pre-filled with a marker, so every byte a helper writes (and one it must not)
// shows.
struct CField
{
    char bytes[40];
    CField() { std::memset(bytes, kMarker, sizeof bytes); }
};
} // namespace

TEST(VstText, BoundedCopyFillsWithNulsAndEndsAtTheBound)
{
    CField field;
    vst_strncpy(field.bytes, "Duskmere", 32);
    EXPECT_STREQ(field.bytes, "Duskmere");
    for (int i = 8; i <= 32; ++i)
    {
        EXPECT_EQ(field.bytes[i], 0) << i;
    }
    EXPECT_EQ(field.bytes[33], kMarker);

    CField cut;
    vst_strncpy(cut.bytes, "ER2-DLay-and-more", 8);
    EXPECT_STREQ(cut.bytes, "ER2-DLay");
    EXPECT_EQ(cut.bytes[9], kMarker);

    CField empty;
    vst_strncpy(empty.bytes, nullptr, 3);
    EXPECT_EQ(std::string(empty.bytes, 5), std::string("\0\0\0\0##", 5));
}

TEST(VstText, IntegerTexts)
{
    const struct
    {
        VstInt32 value;
        VstInt32 maxLen;
        const char* expected;
    } cases[] = {
        {1, 8, "1"},
        {40, 8, "40"},
        {20000, 8, "20000"},
        {99999999, 8, "99999999"},
        {100000000, 8, "Huge!"},
        {std::numeric_limits<VstInt32>::max(), 8, "Huge!"},
        {0, 8, ""}, // callers that can show 0 write it themselves
        {-42, 8, "-42"},
        {-1234567, 8, "-1234567"},
        {-12345678, 8, "-1234567"},
        {std::numeric_limits<VstInt32>::min(), 8, "-2147483"},
        {123456, 3, "123"},
    };
    for (const auto& c : cases)
    {
        CField field;
        AudioEffect::int2string(c.value, field.bytes, c.maxLen);
        EXPECT_STREQ(field.bytes, c.expected) << c.value;
        EXPECT_EQ(field.bytes[c.maxLen], 0) << c.value;
        EXPECT_EQ(field.bytes[c.maxLen + 1], kMarker) << c.value;
    }
}

TEST(VstText, FloatTextsAreEightCharactersCutNotRounded)
{
    const struct
    {
        float value;
        VstInt32 maxLen;
        const char* expected;
    } cases[] = {
        {0.0f, 8, "0.000000"},
        {-0.0f, 8, "0.000000"},
        {1.0f, 8, "1.000000"},
        {0.5f, 8, "0.500000"},
        {0.6666667f, 8, "0.666666"},  // 0.66666668653..., cut
        {-6.0205998f, 8, "-6.02059"}, // 8 characters with the sign
        {0.1f, 8, "0.100000"},        // 0.100000001490...
        {0.3f, 8, "0.300000"},        // 0.300000011920...
        {0.29999998f, 8, "0.299999"}, // the float just below
        {123.456f, 8, "123.4560"},    // 123.45600128...
        {9999999.0f, 8, "9999999."},
        {10000000.0f, 8, "Huge!"},
        {-999999.0f, 8, "-999999."},
        {-1000000.0f, 8, "Huge!"},
        {std::numeric_limits<float>::infinity(), 8, "Huge!"},
        {std::numeric_limits<float>::quiet_NaN(), 8, "NaN"},
        {1e-7f, 8, "0.000000"},
        {-1e-7f, 8, "-0.00000"},
        {2.5f, 4, "2.50"},
        {2.5f, 0, ""},
    };
    for (const auto& c : cases)
    {
        CField field;
        AudioEffect::float2string(c.value, field.bytes, c.maxLen);
        EXPECT_STREQ(field.bytes, c.expected) << c.value;
        EXPECT_EQ(field.bytes[c.maxLen + 1], kMarker) << c.value;
    }
}

TEST(VstText, DecibelTextsOfGains)
{
    const struct
    {
        float gain;
        VstInt32 maxLen;
        const char* expected;
    } cases[] = {
        {1.0f, 4, "0.00"},      // unity
        {0.5f, 4, "-6.0"},      // half
        {2.0f, 4, "6.02"},      // double
        {0.0f, 4, "-oo"},       // silence
        {-1.0f, 4, "-oo"},      // no level below silence
        {0.5f, 8, "-6.02060"},  // log10f(0.5) is -0.30103001, so not -6.02059
        {2.0f, 8, "6.020600"},  // likewise
        {0.1f, 8, "-20.0000"},  // log10f(0.1f) rounds to exactly -1
        {10.0f, 8, "20.00000"}, // exact
        {std::numeric_limits<float>::infinity(), 8, "Huge!"},
    };
    for (const auto& c : cases)
    {
        CField field;
        AudioEffect::dB2string(c.gain, field.bytes, c.maxLen);
        EXPECT_STREQ(field.bytes, c.expected) << c.gain << " maxLen " << c.maxLen;
        EXPECT_EQ(field.bytes[c.maxLen], 0);
    }
}
