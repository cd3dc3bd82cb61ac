// The factory preset label is true whenever the window shows it: after the host applies a
// program with the window open or closed, from any thread, and after the user re-picks a menu
// entry the preset already has.

#include "WindowFixture.h"

#include "effect/ValueMapping.h"

#include <functional>
#include <thread>

namespace
{

class PresetLabel : public MainPageWindow
{
protected:
    void reopen()
    {
        close();
        open();
        dismissCredits();
    }
    // "Concert Hall" from the menu, then moved off by a knob: the label shows it modified.
    void modifyConcertHall()
    {
        choosePreset(2);
        wheel(knobCentre(kParamDecay), -1.0f);
        ASSERT_EQ(labelText(), "Concert Hall");
        ASSERT_TRUE(labelIsNormal());
    }
};

TEST_F(PresetLabel, AProgramAppliedByTheHostIsWhatTheLabelNames)
{
    const auto onThisThread = [this](int32_t p) { effect->setProgram(p); };
    const auto onAnotherThread = [this](int32_t p)
    { std::thread([this, p] { effect->setProgram(p); }).join(); };
    const struct
    {
        const char* what;
        bool windowClosed;
        std::function<void(int32_t)> apply;
        bool programFiveChanged; // program 5 no longer holds "Giant Stadium"
        const char* label;
        bool bold;
    } cases[] = {
        {"window open", false, onThisThread, false, "Giant Stadium", true},
        {"window closed", true, onThisThread, false, "Giant Stadium", true},
        {"window closed, another thread", true, onAnotherThread, false, "Giant Stadium", true},
        {"window open, another thread", false, onAnotherThread, false, "Giant Stadium", true},
        {"window open, no preset", false, onThisThread, true, "User Defined", false},
        {"window closed, no preset", true, onThisThread, true, "User Defined", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        effect->setProgram(5);
        effect->setParameter(kParamDecay,
                             c.programFiveChanged ? 0.123f : factoryPresetValues[5][kParamDecay]);
        effect->setProgram(0);
        tick();
        modifyConcertHall();

        if (c.windowClosed)
            close();
        c.apply(5);
        if (c.windowClosed)
        {
            open();
            dismissCredits();
        }
        tick();
        EXPECT_EQ(labelText(), c.label);
        EXPECT_EQ(labelIsBold(), c.bold);
        EXPECT_EQ(editor->currentPreset, c.bold ? 5 : -1);
        // And it stays so at the next open.
        reopen();
        tick();
        EXPECT_EQ(labelText(), c.label);
        EXPECT_EQ(labelIsBold(), c.bold);
    }
}

TEST_F(PresetLabel, AModifiedPresetComesBackModifiedAfterTicksAndReopens)
{
    modifyConcertHall();
    for (int n = 0; n < 2; ++n)
    {
        reopen();
        tick();
        EXPECT_EQ(labelText(), "Concert Hall");
        EXPECT_TRUE(labelIsNormal());
    }
}

TEST_F(PresetLabel, RePickingTheMenuEntryThePresetHasKeepsItBold)
{
    const CPoint onSync = editor->controls[kParamLrSync]->getViewSize().getCenter();
    choosePreset(53); // "8th Whisper": XXS, Sync 1/8
    ASSERT_TRUE(labelIsBold());
    chooseFromMenu(onSync, valueToSyncIndex(factoryPresetValues[53][kParamLrSync]));
    chooseFromMenu(kOnRoomPicture, valueToSizeIndex(factoryPresetValues[53][kParamType]));
    tick();
    tick();
    EXPECT_EQ(labelText(), "8th Whisper");
    EXPECT_TRUE(labelIsBold());
    EXPECT_EQ(editor->currentPreset, 53);

    // Another entry is a departure.
    chooseFromMenu(onSync, 3);
    tick();
    EXPECT_EQ(labelText(), "8th Whisper");
    EXPECT_TRUE(labelIsNormal());
}

} // namespace
