// Duskmere.so as a host sees its editor: through the exported entry and the dispatcher.

#include "platform/vst/ERect.h"
#include "resources/Resources.h"
#include "tools/PluginHost.h"

#include <gtest/gtest.h>

namespace
{

TEST(EditorPlugin, TheLibraryReportsAnEditorOfTheBackgroundsSize)
{
    CPluginLibrary library;
    ASSERT_TRUE(library.load(DUSKMERE_PLUGIN_PATH)) << library.error();
    CPluginInstance instance(library.entry());
    ASSERT_TRUE(instance.create());
    instance.open();
    EXPECT_TRUE(instance.effect()->flags & effFlagsHasEditor);

    ERect* rect = nullptr;
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    // The window is the size of its background; without the bitmap built in, 0 x 0.
    const bool background = findPngResource("ReverbBG.png").data != nullptr;
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, background ? 504 : 0);
    EXPECT_EQ(rect->right, background ? 985 : 0);

    EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, nullptr), 1);
    instance.dispatch(effEditIdle);
    instance.dispatch(effEditClose);
    instance.close();
}

} // namespace
