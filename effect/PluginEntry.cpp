// The library's one way in. Compiled into the plug-in module itself (not the effect's static
// library), so that the linker keeps it and the version script can export it.
#include "platform/vst/PluginEntry.h"
#include "effect/Duskmere.h"

VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    return createEffectInstance<Duskmere>(audioMaster);
}
VST_MAIN_ALIAS
