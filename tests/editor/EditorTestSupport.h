#pragma once

// Effects built with their real editor, the way the plug-in module builds them, and a fixture
// that runs the editor's timer on the kit's manual clock: ticks then fire only when a test
// advances the clock, synchronously on the test's thread.

#include "editor/DuskmereEditor.h"
#include "editor/DuskmereEditorFactory.h"
#include "effect/Duskmere.h"
#include "platform/gui/CVSTGUITimer.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <memory>

inline std::unique_ptr<Duskmere> makeEffectWithEditor()
{
    installDuskmereEditor();
    testHost().reset();
    return std::make_unique<Duskmere>(testHostCallback);
}

inline DuskmereEditor& editorOf(Duskmere& effect)
{
    return *static_cast<DuskmereEditor*>(effect.getEditor());
}

class ManualClockEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        CVSTGUITimer::useManualClock(true);
        effect = makeEffectWithEditor();
        editor = &editorOf(*effect);
    }
    void TearDown() override
    {
        effect.reset();
        CVSTGUITimer::useManualClock(false);
    }

    // Moves time on by whole ticks, or by `ms`.
    void ticks(int n) { CVSTGUITimer::advanceManualClock(n * DuskmereEditor::kTickMs); }
    void advance(uint32_t ms) { CVSTGUITimer::advanceManualClock(ms); }

    std::unique_ptr<Duskmere> effect;
    DuskmereEditor* editor = nullptr;
};
