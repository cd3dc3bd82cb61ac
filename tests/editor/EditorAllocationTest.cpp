// The editor is the last part of the effect: when it cannot be made, the effect is not made
// either, and nothing of it stays allocated.

#include "EditorTestSupport.h"
#include "tests/support/AllocationHook.h"

#include "platform/vst/PluginEntry.h"

#include <vector>

namespace
{

AEffect* createCounting(long failing)
{
    allocationHook::failAllocation(failing);
    allocationHook::startCounting();
    AEffect* record = createEffectInstance<Duskmere>(testHostCallback);
    allocationHook::stopCounting();
    return record;
}

void destroy(AEffect* record)
{
    delete static_cast<Duskmere*>(record->object);
}

TEST(EditorConstructionFailure, AnEditorThatCannotBeMadeFailsTheEffectWhole)
{
    installDuskmereEditor();
    CVSTGUITimer::useManualClock(true); // no timer thread: every allocation is the test's own

    // The first effect makes what lives as long as the program (the manual clock's list);
    // the second shows what one construction allocates.
    destroy(createCounting(-1));
    const long before = allocationHook::liveBlocks();
    AEffect* complete = createCounting(-1);
    ASSERT_NE(complete, nullptr);
    const long count = allocationHook::allocationCount();
    destroy(complete);
    ASSERT_EQ(allocationHook::liveBlocks(), before);

    // The editor object comes after everything the effect allocates; the editor's own
    // allocations (background bitmap, timer and its state) follow it.
    long editorOrdinal = -1;
    for (long i = 0; i < count && editorOrdinal < 0; ++i)
        if (allocationHook::allocationSize(i) == sizeof(DuskmereEditor))
            editorOrdinal = i;
    ASSERT_GE(editorOrdinal, 0);
    ASSERT_GE(count - editorOrdinal, 4);

    for (long ordinal = editorOrdinal; ordinal < count; ++ordinal)
    {
        AEffect* record = createCounting(ordinal);
        EXPECT_TRUE(allocationHook::failureInjected()) << "allocation " << ordinal;
        EXPECT_EQ(record, nullptr) << "allocation " << ordinal;
        if (record != nullptr)
            destroy(record);
        EXPECT_EQ(allocationHook::liveBlocks(), before) << "leak after failing " << ordinal;
    }
    CVSTGUITimer::useManualClock(false);
}

} // namespace
