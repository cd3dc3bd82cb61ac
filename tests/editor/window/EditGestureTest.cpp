// The host hears every change the user makes inside a begin and an end edit of that
// parameter, and nothing of the window's other controls: played through the frame's input
// path, the host's calls checked as a sequence.

#include "WindowFixture.h"

#include <functional>
#include <map>
#include <string>

namespace
{

struct CGestureCheck
{
    std::string fault;               // empty while the sequence is sound
    std::map<VstInt32, int> pairs;   // begin/end pairs per parameter
    std::map<VstInt32, int> changes; // automation reports per parameter
};

// Every begin opens a gesture on a parameter index (0..34) that is not open, every automation
// report lies inside an open gesture on its index, every end closes one, and none stays open.
CGestureCheck checkGestures()
{
    CGestureCheck check;
    std::map<VstInt32, bool> open;
    for (const auto& [opcode, index] : hostGestures())
    {
        const std::string at = " at index " + std::to_string(index);
        if (index < 0 || index >= kNumParams)
            check.fault = "an index beyond the parameters" + at;
        else if (opcode == audioMasterBeginEdit && open[index])
            check.fault = "a second begin" + at;
        else if (opcode == audioMasterAutomate && !open[index])
            check.fault = "a change outside a gesture" + at;
        else if (opcode == audioMasterEndEdit && !open[index])
            check.fault = "an end without a begin" + at;
        if (!check.fault.empty())
            return check;
        if (opcode == audioMasterBeginEdit)
            open[index] = true;
        else if (opcode == audioMasterEndEdit)
        {
            open[index] = false;
            ++check.pairs[index];
        }
        else
            ++check.changes[index];
    }
    for (const auto& [index, isOpen] : open)
        if (isOpen)
            check.fault = "a gesture left open at index " + std::to_string(index);
    return check;
}

using EditGestures = MainPageWindow;

TEST_F(EditGestures, EachUserChangeIsOneGestureOnItsParameter)
{
    const CPoint onSync = editor->controls[kParamLrSync]->getViewSize().getCenter();
    const struct
    {
        const char* what;
        std::function<void()> play;
        VstInt32 index;
        bool manyChanges;
    } cases[] = {
        {"a drag", [&] { drag(knobCentre(kParamWarp), knobCentre(kParamWarp) + CPoint(0, -40)); },
         kParamWarp, true},
        {"a wheel step", [&] { wheel(knobCentre(kParamBncRate), 1.0f); }, kParamBncRate, false},
        {"a Type menu pick", [&] { chooseFromMenu(kOnRoomPicture, 8); }, kParamType, false},
        {"a Sync menu pick", [&] { chooseFromMenu(onSync, 7); }, kParamLrSync, false},
        {"a typed value", [&] { typeInto(kParamDecay, "40"); }, kParamDecay, false},
        {"a reset double click",
         [&]
         {
             CPlatformEvent e{};
             e.type = CPlatformEvent::kMouseDown;
             const CPoint at = knobCentre(kParamComplex);
             e.x = static_cast<int>(at.x);
             e.y = static_cast<int>(at.y);
             e.button = kLButton;
             e.clickCount = 2;
             frame->onPlatformEvent(e);
         },
         kParamComplex, false},
    };
    // The reset goes to the control's default: move Complex off it first.
    effect->setParameter(kParamComplex, 0.9f);
    tick();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        hostGestures().clear();
        c.play();
        const CGestureCheck check = checkGestures();
        EXPECT_EQ(check.fault, "");
        EXPECT_EQ(check.pairs.size(), 1u);
        EXPECT_EQ(check.pairs.count(c.index) ? check.pairs.at(c.index) : 0, 1);
        const int changes = check.changes.count(c.index) ? check.changes.at(c.index) : 0;
        if (c.manyChanges)
            EXPECT_GT(changes, 1);
        else
            EXPECT_EQ(changes, 1);
    }
}

TEST_F(EditGestures, TheWindowsOtherControlsReachNoHost)
{
    typeInto(kParamWidth, "2a"); // a field whose text changes nothing
    click(kOnLock);
    click(kOnLock);
    click(kOnCover);
    click(kOnHideTab);
    choosePreset(20);
    click(kOnLogo);
    dismissCredits();
    EXPECT_TRUE(hostGestures().empty());
}

TEST_F(EditGestures, ADragEndsForTheHostWhenTheWindowCloses)
{
    send(CPlatformEvent::kMouseDown, knobCentre(kParamDecay));
    send(CPlatformEvent::kMouseMove, knobCentre(kParamDecay) + CPoint(0, 20));
    ASSERT_FALSE(hostGestures().empty());
    EXPECT_EQ(hostGestures().front(),
              std::make_pair(VstInt32(audioMasterBeginEdit), VstInt32(kParamDecay)));
    close();
    EXPECT_EQ(hostGestures().back(),
              std::make_pair(VstInt32(audioMasterEndEdit), VstInt32(kParamDecay)));
    EXPECT_EQ(checkGestures().fault, "");

    // The next window starts with nothing open: its first drag is a gesture of its own.
    open();
    dismissCredits();
    drag(knobCentre(kParamDecay), knobCentre(kParamDecay) + CPoint(0, 20));
    EXPECT_EQ(checkGestures().fault, "");
    EXPECT_EQ(checkGestures().pairs[kParamDecay], 2);
}

TEST_F(EditGestures, ADragEndsForTheHostWhenThePlugInGoesWithTheWindowOpen)
{
    send(CPlatformEvent::kMouseDown, knobCentre(kParamWarp));
    send(CPlatformEvent::kMouseMove, knobCentre(kParamWarp) + CPoint(0, -20));
    // The host deletes the effect without closing the editor first.
    effect.reset();
    EXPECT_EQ(hostGestures().back(),
              std::make_pair(VstInt32(audioMasterEndEdit), VstInt32(kParamWarp)));
    EXPECT_EQ(checkGestures().fault, "");
    // TearDown closes an editor: give it one.
    effect = std::make_unique<Duskmere>(windowTestHost);
    editor = static_cast<DuskmereEditor*>(effect->getEditor());
}

} // namespace
