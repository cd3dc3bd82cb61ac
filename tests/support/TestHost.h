#pragma once

// The host that tests build effects with directly: it answers its VST version and, when asked
// for the time, the record `timeInfo` (or null), counting the queries. One effect at a time
// talks to it (the tests of one binary run one after another).

#include "effect/Duskmere.h"
#include "platform/vst/VstTimeInfo.h"

#include <atomic>
#include <memory>

struct CTestHostState
{
    bool answerTime = true;
    VstTimeInfo timeInfo{};
    std::atomic<int> timeQueries{0};
    std::atomic<VstInt32> lastTimeFilter{0};

    // 44.1 kHz, 120 BPM, tempo valid; no queries yet.
    void reset();
};

CTestHostState& testHost();

VstIntPtr testHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                           void* ptr, float opt);

// A new effect on a freshly reset host, without an editor (the effect library builds none).
std::unique_ptr<Duskmere> makeEffect();
