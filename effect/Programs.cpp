#include "effect/Duskmere.h"

#include "platform/vst/VstText.h"

void Duskmere::setProgram(VstInt32 program)
{
    if (program < 0 || program >= kNumPrograms)
        return;
    curProgram.store(program, std::memory_order_relaxed);

    // While programLoading is raised the editor's timer leaves the early-reflection times
    // alone, so the 35 values lead to one recomputation. The plain setter writes each value
    // back into the row unchanged; the host is not told, it asked for the change. Descending,
    // so LR-Sync is in place before LR-PDLay asks whether the pre-delay is free.
    programLoading.store(true, std::memory_order_release);
    for (int i = kNumParams - 1; i >= 0; --i)
        setParameter(i, programBank[program][i].load(std::memory_order_relaxed));
    programLoading.store(false, std::memory_order_release);
    programChanged.store(true, std::memory_order_release);
}

void Duskmere::setProgramName(char* name)
{
    vst_strncpy(programNames[curProgram.load(std::memory_order_relaxed)], name, kVstMaxProgNameLen);
}

void Duskmere::getProgramName(char* name)
{
    vst_strncpy(name, programNames[curProgram.load(std::memory_order_relaxed)], kVstMaxProgNameLen);
}
