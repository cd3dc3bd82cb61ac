#include "TestHost.h"

void CTestHostState::reset()
{
    answerTime = true;
    timeInfo = VstTimeInfo{};
    timeInfo.sampleRate = 44100.0;
    timeInfo.tempo = 120.0;
    timeInfo.flags = kVstTempoValid;
    timeQueries.store(0);
    lastTimeFilter.store(0);
}

CTestHostState& testHost()
{
    static CTestHostState state;
    return state;
}

VstIntPtr testHostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr value, void*, float)
{
    CTestHostState& host = testHost();
    switch (opcode)
    {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetTime:
        host.timeQueries.fetch_add(1);
        host.lastTimeFilter.store(static_cast<VstInt32>(value));
        return host.answerTime ? reinterpret_cast<VstIntPtr>(&host.timeInfo) : 0;
    default:
        return 0;
    }
}

std::unique_ptr<Duskmere> makeEffect()
{
    testHost().reset();
    return std::make_unique<Duskmere>(testHostCallback);
}
