#pragma once

// The entry a host looks up in a plug-in library, and how to export it.
//
// The library exports one function under two names, VSTPluginMain and main, and nothing else:
// the whole build hides its symbols, the entry file gives these two default visibility, and
// the library links with exports.map (CMake: link the target `duskmere_vst_exports`). The one
// entry file of a plug-in reads:
//
//     #include "platform/vst/PluginEntry.h"
//
//     VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
//     {
//         return createEffectInstance<MyEffect>(audioMaster);
//     }
//     VST_MAIN_ALIAS
//
// C++ does not let a function be named main with this signature, so the second name is an
// alias of VSTPluginMain's symbol under the assembler name "main"; the alias must stand in the
// same file as VSTPluginMain's definition.

#include "platform/vst/AEffect.h"
#include "platform/vst/FloatingPointHold.h"
#include "platform/vst/VstOpcodes.h"

#define VST_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" __attribute__((visibility("default"))) AEffect*
VSTPluginMain(audioMasterCallback audioMaster);

#define VST_MAIN_ALIAS                                                                             \
    extern "C" __attribute__((visibility("default"), alias("VSTPluginMain")))                      \
    AEffect* vstPluginMainAlias(audioMasterCallback) __asm__("main");

// What an entry does: asks the host for its protocol version and returns null if it answers 0
// (or there is no host), otherwise creates one Effect (constructed from the callback) and
// returns its AEffect record. A construction that throws (say, std::bad_alloc) has released
// what it built and yields null: no exception leaves the library. Runs on the host thread
// that loads the plug-in; allocates the effect.
template <class Effect> AEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
    {
        return nullptr;
    }
    CFloatingPointHold hold; // construction, too, leaves the host's environment as it was
    try
    {
        Effect* effect = new Effect(audioMaster);
        return effect->getAeffect();
    }
    catch (...)
    {
        return nullptr;
    }
}
