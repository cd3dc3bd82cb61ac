#include "effect/Duskmere.h"

#include "platform/vst/VstText.h"

void Duskmere::setProgram(VstInt32 program)
{
    if (program < 0 || program >= kNumPrograms)
        return;
    curProgram.store(program, std::memory_order_relaxed);

    // The plain setter writes each value back into the row unchanged; the host is not told, it
    // asked for the change.
    float row[kNumParams];
    for (int i = 0; i < kNumParams; ++i)
        row[i] = programBank[program][i].load(std::memory_order_relaxed);
    applyProgramValues(row, true);
}

void Duskmere::applyProgramValues(const float (&row)[kNumParams], bool announceProgram)
{
    programLoading.store(true, std::memory_order_release);
    for (int i = kNumParams - 1; i >= 0; --i)
        setParameter(i, row[i]);
    programLoading.store(false, std::memory_order_release);
    if (announceProgram)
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
