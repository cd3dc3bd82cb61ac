#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

class Texts : public testing::Test
{
protected:
    static void SetUpTestSuite() { effect = makeEffect().release(); }
    static void TearDownTestSuite()
    {
        delete effect;
        effect = nullptr;
    }

    // The display text of `index` at `value`, read from a field of 16 bytes of 0x55 so that
    // a text overrunning its 9 bytes shows.
    static std::string display(int index, float value)
    {
        if (index >= 0 && index < kNumParams)
            effect->setParameter(index, value);
        char field[16];
        std::memset(field, 0x55, sizeof(field));
        effect->getParameterDisplay(index, field);
        for (size_t i = 9; i < sizeof(field); ++i)
            EXPECT_EQ(field[i], 0x55) << "byte " << i << " of parameter " << index;
        EXPECT_NE(std::memchr(field, 0, 9), nullptr);
        return field;
    }

    static Duskmere* effect;
};
Duskmere* Texts::effect = nullptr;

// Exactly 9 bytes written: the text, zeros up to the eighth byte, a zero in the ninth.
void expectField(void (Duskmere::*get)(VstInt32, char*), Duskmere& effect, VstInt32 index,
                 const char* expected)
{
    char field[16];
    std::memset(field, 0x55, sizeof(field));
    (effect.*get)(index, field);
    char want[16];
    std::memset(want, 0x55, sizeof(want));
    std::memset(want, 0, 9);
    std::memcpy(want, expected, std::strlen(expected));
    EXPECT_EQ(std::memcmp(field, want, sizeof(field)), 0)
        << "index " << index << ": \"" << std::string(field, 9) << "\"";
}

} // namespace

TEST_F(Texts, NamesAndLabelsFillTheirFields)
{
    expectField(&Duskmere::getParameterName, *effect, 15, "Complex");
    expectField(&Duskmere::getParameterName, *effect, 0, "ER2-DLay");
    expectField(&Duskmere::getParameterName, *effect, 34, "Mono");
    expectField(&Duskmere::getParameterName, *effect, 35, "");
    expectField(&Duskmere::getParameterName, *effect, -1, "");

    const std::pair<int, const char*> labels[] = {{24, ""},   {27, ""},   {20, "%"},  {17, "ms"},
                                                  {16, "Hz"}, {18, "Hz"}, {19, "Hz"}, {25, "Hz"},
                                                  {21, "dB"}, {22, "dB"}, {26, "dB"}, {28, "dB"},
                                                  {0, "%"},   {35, ""},   {-1, ""}};
    for (const auto& [index, label] : labels)
        expectField(&Duskmere::getParameterLabel, *effect, index, label);
}

TEST_F(Texts, Counts)
{
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {kParamDecay, 0.005f, "0"},      {kParamDecay, 0.01f, "1"},
        {kParamDecay, 0.29f, "29"},      {kParamDecay, 0.999f, "99"},
        {kParamDecay, 1.0f, "100"},      {kParamDecay, -0.5f, "0"},
        {kParamDecay, 1.5f, "150"},      {kParamLrPreDelay, 1.0f, "500"},
        {kParamLrPreDelay, 0.001f, "0"}, {kParamErLeak, 1.0f, "80"},
        {kParamWidth, 1.0f, "100"},      {kParamEr2Delay, 0.5f, "50"},
        {kParamMono, 1e30f, "Huge!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(display(c.index, c.value), c.text) << c.index << " at " << c.value;
}

TEST_F(Texts, Frequencies)
{
    struct Case
    {
        int index;
        const char* at0;
        const char* atHalf;
        const char* at1;
    };
    const Case cases[] = {
        {kParamLrHighCut, "20000", "4229", "894"},
        {kParamErLowCut, "40", "894", "19876"},
        {kParamAbsorb, "19876", "978", "48"},
        {kParamLrLowCut, "40", "138", "480"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(display(c.index, 0.0f), c.at0) << c.index;
        EXPECT_EQ(display(c.index, 0.5f), c.atHalf) << c.index;
        EXPECT_EQ(display(c.index, 1.0f), c.at1) << c.index;
    }
}

TEST_F(Texts, Levels)
{
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {kParamErLevel, 1.0f, "0.00"}, {kParamErLevel, 0.5f, "-6.0"}, {kParamErLevel, 0.1f, "-20."},
        {kParamErLevel, 0.0f, "-oo"},  {kParamLrLevel, 1.0f, "0.00"}, {kParamInGain, 0.5f, "0.00"},
        {kParamInGain, 1.0f, "6.02"},  {kParamInGain, 0.25f, "-6.0"}, {kParamInGain, 0.0f, "-oo"},
        {kParamOutGain, 1.0f, "6.02"}, {kParamOutGain, -1.0f, "-oo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(display(c.index, c.value), c.text) << c.index << " at " << c.value;
}

TEST_F(Texts, RoomSizesAndSyncChoices)
{
    const std::pair<float, const char*> types[] = {{0.0f, "XXS"},
                                                   {1.0f / 24.0f, "XXXL"},
                                                   {2.0f / 24.0f, "XXS"},
                                                   {5.0f / 24.0f, "XTREM"},
                                                   {6.0f / 24.0f, "XS"},
                                                   {1.0f, "XXL"},
                                                   {-1.0f / 24.0f, "Unknown"}};
    for (const auto& [value, text] : types)
        EXPECT_EQ(display(kParamType, value), text) << value;

    const std::pair<float, const char*> syncs[] = {{0.0f, "KNOB"},
                                                   {1.0f / 24.0f, "1/2"},
                                                   {5.0f / 24.0f, "KNOB"},
                                                   {1.0f / 3.0f, "1/16"},
                                                   {13.0f / 24.0f, "1/16"},
                                                   {17.0f / 24.0f, "1/16D"},
                                                   {23.0f / 24.0f, "1/8"},
                                                   {1.0f, "1/4"},
                                                   {-1.0f / 24.0f, "Unknown"},
                                                   {syncIndexToValue(15), "1/1T"}};
    for (const auto& [value, text] : syncs)
        EXPECT_EQ(display(kParamLrSync, value), text) << value;
}

TEST_F(Texts, IndexesOutsideTheTableShowZero)
{
    EXPECT_EQ(display(35, 0.0f), "0.000000");
    EXPECT_EQ(display(-1, 0.0f), "0.000000");
}
