// The library's one way in. Compiled into the plug-in module itself (not a static library), so
// that the linker keeps it and the version script can export it.
#include "platform/vst/PluginEntry.h"
#include "editor/DuskmereEditorFactory.h"
#include "effect/Duskmere.h"

VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    // The effects of the plug-in get the real editor; the effect layer alone builds none.
    installDuskmereEditor();
    return createEffectInstance<Duskmere>(audioMaster);
}
VST_MAIN_ALIAS
