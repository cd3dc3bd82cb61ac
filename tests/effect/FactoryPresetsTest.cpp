#include "effect/FactoryPresets.h"
#include "effect/ValueMapping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{

enum Size
{
    XXS,
    XS,
    S,
    M,
    L,
    XL,
    XXL,
    XXXL,
    XTREM
};

struct PresetIdentity
{
    const char* name;
    int size;
};

// The factory presets as users know them: names and the room size each preset selects.
const PresetIdentity kKnownPresets[kNumFactoryPresets] = {
    {"Studio A", L},
    {"Studio B", M},
    {"Concert Hall", XL},
    {"Large Hall", XXL},
    {"Jazz Club", L},
    {"Giant Stadium", XXL},
    {"Night Club", M},
    {"Home Sweet Home", S},
    {"Church", XXL},
    {"Bright Cathedral", XXXL},
    {"Dark Cathedral", XXXL},
    {"Giant Mausoleum", XXXL},
    {"Ac.Guitar Room", M},
    {"Ac.Guitar Slap", S},
    {"Ac.Guitar Concert", XXL},
    {"Ac.Guitar Closed", XXS},
    {"Drums Room", M},
    {"Power Drums", L},
    {"Perc.Clean Room", M},
    {"Massive Drums", XL},
    {"Megalo Drums", XL},
    {"Piano Room", L},
    {"Piano Lesson", S},
    {"Dream E.P.", XXXL},
    {"Vocal Booth", XXS},
    {"Vocal Room", M},
    {"Vocal Hall", XXL},
    {"Far", L},
    {"Far (Dense)", L},
    {"Far (Large)", L},
    {"BackStage", XXL},
    {"Bone Cage", L},
    {"Forest", XXXL},
    {"Behind The Window", XS},
    {"Ice Cave", XXXL},
    {"Under The City", XXXL},
    {"Canteen", M},
    {"Chalet", M},
    {"Garden", S},
    {"Big Factory", XTREM},
    {"Small Factory", XL},
    {"Under The Sea", XXS},
    {"Small Flat", XS},
    {"Garage", XXL},
    {"BoomBuster", XTREM},
    {"Pad Enhancer", XL},
    {"Wide Stereo", L},
    {"Black Hole", XXL},
    {"Dark Wide", XL},
    {"Warm Dream", XXL},
    {"Angels Road", XXL},
    {"Devil's Club", XXL},
    {"Infinitum", XTREM},
    {"8th Whisper", XXS},
};

const std::set<int> kRowsWithStudioATaps = {0,  1,  2,  4,  7,  8,  12, 13, 14, 15, 16, 17, 18, 21,
                                            22, 23, 24, 25, 26, 39, 43, 45, 46, 47, 48, 49, 53};
const std::set<int> kMonoRows = {30, 31, 41};

} // namespace

TEST(FactoryPresets, FirstAndLastRowsAreStudioAAndEighthWhisperToTheDigit)
{
    const float studioA[kNumParams] = {
        0.5f,      0.388889f, 0.555556f, 0.444444f, 0.555556f, 0.636364f, 0.636364f,
        0.636364f, 0.636364f, 0.636364f, 1.0f,      1.0f,      1.0f,      1.0f,
        1.0f,      0.505f,    0.05225f,  0.04f,     0.277606f, 0.049098f, 1.0f,
        1.0f,      1.0f,      1.0f,      0.666666f, 0.1625f,   0.5f,      0.0f,
        0.5f,      0.25f,     0.2f,      0.2f,      0.22875f,  1.0f,      0.0f};
    const float eighthWhisper[kNumParams] = {
        0.5f,      0.388889f, 0.555556f, 0.444444f, 0.555556f, 0.636364f, 0.636364f,
        0.636364f, 0.636364f, 0.636364f, 1.0f,      1.0f,      1.0f,      1.0f,
        1.0f,      1.0f,      0.14125f,  0.0275f,   0.218856f, 0.097848f, 1.0f,
        0.0f,      1.0f,      1.0f,      0.0f,      0.28875f,  0.5f,      0.666667f,
        0.5f,      0.86f,     0.2f,      0.39625f,  0.735f,    1.0f,      0.0f};
    for (int i = 0; i < kNumParams; ++i)
    {
        EXPECT_EQ(factoryPresetValues[0][i], studioA[i]) << i;
        EXPECT_EQ(factoryPresetValues[53][i], eighthWhisper[i]) << i;
    }
}

TEST(FactoryPresets, EveryRowKeepsTheRulesOfTheBank)
{
    for (int row = 0; row < kNumFactoryPresets; ++row)
    {
        SCOPED_TRACE(factoryPresetNames[row]);
        const float* v = factoryPresetValues[row];
        for (int i = 0; i < kNumParams; ++i)
            EXPECT_TRUE(v[i] >= 0.0f && v[i] <= 1.0f) << "parameter " << i;
        EXPECT_EQ(v[kParamInGain], 0.5f);
        EXPECT_EQ(v[kParamOutGain], 0.5f);
        EXPECT_EQ(v[kParamDryWet], 1.0f);
        EXPECT_EQ(v[kParamLrSync], row == 53 ? 0.666667f : 0.0f);
        EXPECT_EQ(v[kParamMono], kMonoRows.count(row) ? 1.0f : 0.0f);
        EXPECT_EQ(valueToSizeIndex(v[kParamType]), kKnownPresets[row].size);

        const bool sharesTaps = std::memcmp(v, factoryPresetValues[0], 15 * sizeof(float)) == 0;
        EXPECT_EQ(sharesTaps, kRowsWithStudioATaps.count(row) == 1);
    }
}

TEST(FactoryPresets, NoTwoRowsSoundAlike)
{
    // The editor names the preset the current values match, ignoring the gains and the mix,
    // so two rows equal everywhere else could not be told apart.
    for (int a = 0; a < kNumFactoryPresets; ++a)
        for (int b = a + 1; b < kNumFactoryPresets; ++b)
        {
            bool differ = false;
            for (int i = 0; i < kNumParams; ++i)
                if (i != kParamInGain && i != kParamOutGain && i != kParamDryWet &&
                    factoryPresetValues[a][i] != factoryPresetValues[b][i])
                    differ = true;
            EXPECT_TRUE(differ) << factoryPresetNames[a] << " / " << factoryPresetNames[b];
        }
}

TEST(FactoryPresets, NamesAndCategories)
{
    for (int row = 0; row < kNumFactoryPresets; ++row)
    {
        EXPECT_STREQ(factoryPresetNames[row], kKnownPresets[row].name);
        EXPECT_LE(std::strlen(factoryPresetNames[row]), 24u);
    }
    const char* categories[kNumFactoryCategories] = {
        "Classic Spaces", "Ac. Guitar",  "Drums and Percussions", "Piano",
        "Vocal",          "Positioning", "Movie Studio",          "Special"};
    const int firstOfCategory[kNumFactoryCategories + 1] = {0, 12, 16, 21, 24, 27, 32, 45, 54};
    for (int c = 0; c < kNumFactoryCategories; ++c)
    {
        EXPECT_STREQ(factoryCategoryNames[c], categories[c]);
        for (int row = firstOfCategory[c]; row < firstOfCategory[c + 1]; ++row)
            EXPECT_EQ(factoryPresetCategory[row], c) << factoryPresetNames[row];
    }
}
