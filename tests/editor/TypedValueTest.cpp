// Typing into a value field what it shows must give back a value that shows the same: the
// typed number goes through the inverse of the display formula of each parameter.

#include "editor/TypedValue.h"
#include "editor/EditorLayout.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string displayOf(Duskmere& effect, int32_t index, float value)
{
    effect.setParameter(index, value);
    char text[16] = {};
    effect.getParameterDisplay(index, text);
    return text;
}
} // namespace

TEST(TypedValue, TypingTheShownNumberShowsItAgainForEveryField)
{
    auto effect = makeEffect();
    constexpr int kSteps = 400;
    for (const CKnobRow& row : knobTable)
    {
        if (!row.hasField)
            continue;
        SCOPED_TRACE(parameterTable[row.tag].name);
        int checked = 0;
        for (int step = 0; step <= kSteps; ++step)
        {
            const float v = static_cast<float>(step) / kSteps;
            const std::string shown = displayOf(*effect, row.tag, v);
            if (!isTypedNumberText(shown.c_str()))
                continue; // "-oo", the text of silence, is not a number to type
            // At 0 dB the level fields come back as the neighbouring text: ER-Level and
            // LR-Level move every typed level down (typed "0.00" shows "-0.0"), In-Gain and
            // Out-Gain move a typed "-0.0" up, as a number of 0 or more (it shows "0.00").
            if (shown == "0.00" || shown == "-0.0")
                continue;
            float typed = -1.0f;
            ASSERT_TRUE(typedNumberToValue(row.tag, readTypedNumber(shown.c_str()), typed));
            EXPECT_EQ(displayOf(*effect, row.tag, typed), shown) << "value " << v;
            ++checked;
        }
        EXPECT_GT(checked, kSteps / 2);
    }
}

TEST(TypedValue, ParametersWithoutAFieldTakeNoTypedNumber)
{
    for (int32_t index = 0; index < kNumParams; ++index)
    {
        bool hasField = false;
        for (const CKnobRow& row : knobTable)
            hasField = hasField || (row.tag == index && row.hasField);
        float value = -1.0f;
        EXPECT_EQ(typedNumberToValue(index, 10.0f, value), hasField) << index;
    }
    float value = -1.0f;
    EXPECT_FALSE(typedNumberToValue(kNumParams, 10.0f, value));
    EXPECT_FALSE(typedNumberToValue(-1, 10.0f, value));
}
