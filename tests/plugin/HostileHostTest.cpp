// Duskmere.so driven the way careless or unusual hosts drive plug-ins: every dispatcher request
// 0..80 with stray indexes, values, pointers and floats, odd sample rates, block sizes and frame
// counts, parameter values that are not numbers or far outside 0..1, and host tempi that make
// no sense. The effect must not crash, must write no text past its field, must hand the host
// no NaN or infinity, and must sound again once the host sends sane settings.

#include "tools/PluginHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr VstInt32 kBlock = 512;
constexpr unsigned char kGuard = 0x5A;

// Room for the longest field a request may fill, with guard bytes on both sides.
struct CGuardedField
{
    static constexpr int kBefore = 64;
    static constexpr int kSize = 512;
    unsigned char bytes[kBefore + kSize + kBefore];

    CGuardedField() { reset(); }
    void reset()
    {
        std::memset(bytes, kGuard, sizeof(bytes));
        // A string argument (effSetProgramName, effCanDo, ...) ends somewhere, as a host's does.
        bytes[kBefore + kSize - 1] = 0;
    }
    void* field() { return bytes + kBefore; }
    // The first byte outside [field, field + allowed) that changed, or -1.
    int strayWrite(int allowed) const
    {
        for (int i = 0; i < static_cast<int>(sizeof(bytes)); ++i)
        {
            const bool inside = i >= kBefore && i < kBefore + allowed;
            const unsigned char expected = i == kBefore + kSize - 1 ? 0 : kGuard;
            if (!inside && bytes[i] != expected)
                return i - kBefore;
        }
        return -1;
    }
};

// How many bytes a request may write through its pointer: a text field's bound plus its NUL,
// a pointer for the requests that answer one, nothing for the rest.
int writableBytes(VstInt32 opcode)
{
    switch (opcode)
    {
    case effGetProgramName:
    case effGetProgramNameIndexed:
        return kVstMaxProgNameLen + 1;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
        return kVstMaxParamStrLen + 1;
    case effGetEffectName:
        return kVstMaxEffectNameLen + 1;
    case effGetVendorString:
    case effGetProductString:
        return kVstMaxVendorStrLen + 1;
    case effGetErrorText:
        return 256;
    case effShellGetNextPlugin:
        return kVstMaxEffectNameLen + 1;
    case effEditGetRect:
    case effGetChunk:
        return static_cast<int>(sizeof(void*));
    default:
        return 0;
    }
}

class HostileHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.load(DUSKMERE_PLUGIN_PATH)) << library.error();
        instance = std::make_unique<CPluginInstance>(library.entry());
        ASSERT_TRUE(instance->create());
        instance->open();
        startAt(44100.0f);
        for (VstInt32 i = 0; i < 35; ++i)
            preset.push_back(instance->getParameter(i));
    }
    void TearDown() override { instance.reset(); }

    // What a host does before it plays: suspend, rate and block size, resume.
    void startAt(float rate)
    {
        instance->suspend();
        instance->setSampleRate(rate);
        instance->setBlockSize(kBlock);
        instance->resume();
    }

    // One block of input (an impulse, then a tone). False when any output sample is
    // not finite; the largest output level lands in `peak`.
    bool renderBlock(VstInt32 frames, float* peak = nullptr)
    {
        std::vector<float> inL(kBlock * 4), inR(kBlock * 4), outL(kBlock * 4, kNaN),
            outR(kBlock * 4, kNaN);
        for (size_t n = 0; n < inL.size(); ++n)
        {
            const float tone = 0.5f * std::sin(0.05f * static_cast<float>(n + phase));
            inL[n] = n == 0 ? 1.0f : tone;
            inR[n] = -tone;
        }
        phase += static_cast<size_t>(frames > 0 ? frames : 0);
        float* inputs[2] = {inL.data(), inR.data()};
        float* outputs[2] = {outL.data(), outR.data()};
        instance->processReplacing(inputs, outputs, frames);
        bool finite = true;
        float level = 0.0f;
        for (VstInt32 n = 0; n < frames; ++n)
        {
            finite = finite && std::isfinite(outL[n]) && std::isfinite(outR[n]);
            level = std::fmax(level, std::fmax(std::fabs(outL[n]), std::fabs(outR[n])));
        }
        if (peak)
            *peak = level;
        return finite;
    }

    // After whatever came before, a host that sends sane settings again gets sound: finite
    // output that is not silence within a quarter of a second.
    void expectSoundAgain(const char* after)
    {
        startAt(44100.0f);
        instance->setProgram(0);
        for (VstInt32 i = 0; i < 35; ++i)
            instance->setParameter(i, preset[i]);
        float loudest = 0.0f;
        for (int b = 0; b < 24; ++b)
        {
            float peak = 0.0f;
            ASSERT_TRUE(renderBlock(kBlock, &peak)) << "non-finite output after " << after;
            loudest = std::fmax(loudest, peak);
        }
        EXPECT_GT(loudest, 0.01f) << "still silent after " << after;
    }

    CPluginLibrary library;
    std::unique_ptr<CPluginInstance> instance;
    std::vector<float> preset; // the start values, to restore
    size_t phase = 0;
};

} // namespace

// Every request number a host could send, with the arguments hosts are seen to send alongside:
// null and real pointers, stray indexes and values, odd floats. effClose ends the instance, so
// it comes last; the editor's open gets its own short sequence afterwards, without a parent
// window (the editor then draws offscreen) and out of order.
TEST_F(HostileHost, EveryRequestWithStrayArgumentsLeavesTheEffectSound)
{
    const VstInt32 indexes[] = {0, 1, 34, -1, 35, 1000, INT_MAX, INT_MIN};
    const VstIntPtr values[] = {0, 1, 15, -1, 16, INT_MAX, INT_MIN};
    const float opts[] = {0.0f, 1.0f, -1.0f, kNaN, kInf, -kInf, 1e30f, 44100.0f, 48000.0f};
    CGuardedField guarded;
    unsigned char events[64] = {}; // a VstEvents record with no events

    for (VstInt32 opcode = 0; opcode <= 80; ++opcode)
    {
        if (opcode == effClose || opcode == effEditOpen)
            continue;
        for (float opt : opts)
            for (VstInt32 index : indexes)
                for (VstIntPtr value : values)
                    for (bool withPointer : {false, true})
                    {
                        guarded.reset();
                        void* ptr = withPointer ? guarded.field() : nullptr;
                        if (opcode == effProcessEvents && withPointer)
                            ptr = events;
                        VstIntPtr v = value;
                        // Requests whose value is a pointer or a size get a real one.
                        if (opcode == effSetSpeakerArrangement ||
                            opcode == effGetSpeakerArrangement)
                            v = withPointer ? reinterpret_cast<VstIntPtr>(guarded.field()) : 0;
                        if (opcode == effSetChunk && (v < 0 || v > CGuardedField::kSize))
                            v = withPointer ? CGuardedField::kSize : 0;
                        instance->dispatch(opcode, index, v, ptr, opt);
                        if (withPointer && ptr == guarded.field())
                        {
                            const int stray = guarded.strayWrite(writableBytes(opcode));
                            ASSERT_EQ(stray, -1) << "opcode " << opcode << " index " << index
                                                 << " value " << value << " wrote at " << stray;
                        }
                    }
        // Whatever the request left behind, the next blocks are finite.
        for (VstInt32 frames : {kBlock, 0, -1, 1})
            ASSERT_TRUE(renderBlock(frames)) << "after opcode " << opcode;
    }
    void* rect = nullptr; // where the editor puts its ERect*
    for (VstInt32 opcode : {effEditClose, effEditOpen, effEditOpen, effEditIdle, effEditGetRect,
                            effEditClose, effEditClose, effEditIdle})
    {
        instance->dispatch(opcode, 0, 0, opcode == effEditGetRect ? &rect : nullptr);
        ASSERT_TRUE(renderBlock(kBlock)) << "after editor request " << opcode;
    }
    // Every other request once more while the editor is open, with stray arguments.
    ASSERT_EQ(instance->dispatch(effEditOpen), 1);
    for (VstInt32 opcode = 0; opcode <= 80; ++opcode)
    {
        if (opcode == effClose || opcode == effEditOpen || opcode == effEditClose)
            continue;
        guarded.reset();
        const VstIntPtr value = opcode == effSetSpeakerArrangement ||
                                        opcode == effGetSpeakerArrangement || opcode == effSetChunk
                                    ? 0
                                    : -1;
        instance->dispatch(
            opcode, INT_MAX, value,
            opcode == effProcessEvents ? static_cast<void*>(events) : guarded.field(), kNaN);
        if (opcode != effProcessEvents)
        {
            ASSERT_EQ(guarded.strayWrite(writableBytes(opcode)), -1) << "opcode " << opcode;
        }
        instance->dispatch(effEditIdle);
        ASSERT_TRUE(renderBlock(kBlock)) << "after opcode " << opcode << " with the editor open";
    }
    instance->dispatch(effEditClose);
    expectSoundAgain("the request sweep");

    // And the instance still closes cleanly after all that.
    instance->close();
    EXPECT_EQ(instance->effect(), nullptr);
}

// Rates a host should never send, each followed by audio at that rate and then by a return to
// 44100 Hz. Block sizes from nothing to huge are only stored, and frame counts of 0 or below
// render nothing.
TEST_F(HostileHost, OddSampleRatesBlockSizesAndFrameCounts)
{
    const float rates[] = {kNaN,     kInf,      -kInf,     0.0f,      -44100.0f, 1.0f,  1e-30f,
                           22050.0f, 192000.0f, 768000.0f, 768001.0f, 1e9f,      1e30f, 44100.0f};
    for (float rate : rates)
    {
        startAt(rate);
        for (int b = 0; b < 4; ++b)
            ASSERT_TRUE(renderBlock(kBlock)) << "at " << rate << " Hz";
        instance->setSampleRate(44100.0f);
        ASSERT_TRUE(renderBlock(kBlock)) << "back from " << rate << " Hz";
    }
    expectSoundAgain("odd sample rates");

    for (VstInt32 size : {0, -1, 1, INT_MAX, INT_MIN})
    {
        instance->suspend();
        instance->setBlockSize(size);
        instance->resume();
        for (VstInt32 frames : {0, -1, INT_MIN, 1, kBlock})
            ASSERT_TRUE(renderBlock(frames)) << "block size " << size << ", " << frames;
    }
    expectSoundAgain("odd block sizes");
}

// Every parameter, and indexes that name none, get values that are not numbers, infinite,
// negative, huge or tiny; audio runs between the changes, the texts stay in their fields.
class HostileParameterValue : public HostileHost, public testing::WithParamInterface<float>
{
};

TEST_P(HostileParameterValue, NeverReachesTheOutputAndTheEffectRecovers)
{
    const float value = GetParam();
    CGuardedField guarded;
    for (VstInt32 index = 0; index < 35; ++index)
    {
        instance->setParameter(index, value);
        ASSERT_TRUE(renderBlock(kBlock)) << "parameter " << index;
        for (VstInt32 opcode : {effGetParamDisplay, effGetParamLabel, effGetParamName})
        {
            guarded.reset();
            instance->dispatch(opcode, index, 0, guarded.field());
            ASSERT_EQ(guarded.strayWrite(kVstMaxParamStrLen + 1), -1)
                << "opcode " << opcode << ", parameter " << index;
        }
        (void)instance->getParameter(index);
    }
    for (VstInt32 index : {-1, 35, 1000, INT_MAX, INT_MIN})
    {
        instance->setParameter(index, value);
        EXPECT_EQ(instance->getParameter(index), 0.0f) << index;
    }
    for (int b = 0; b < 8; ++b)
        ASSERT_TRUE(renderBlock(kBlock));
    expectSoundAgain("parameter values far outside 0..1");
}

INSTANTIATE_TEST_SUITE_P(HostileHost, HostileParameterValue,
                         testing::Values(kNaN, kInf, -kInf, -1.0f, 2.0f, 1e30f, -1e30f, 1e-45f,
                                         -0.0f, 1.0f));

// A host whose time information says nothing sensible about the tempo while the pre-delay
// follows it.
TEST_F(HostileHost, TempoSyncedPreDelayWithNonsenseTempi)
{
    instance->setParameter(27, 0.125f); // LR-Sync on a note value
    for (double bpm : {std::nan(""), 0.0, -120.0, 1e-300, 1e300, HUGE_VAL, 120.0})
    {
        instance->setTempo(bpm);
        for (int b = 0; b < 4; ++b)
            ASSERT_TRUE(renderBlock(kBlock)) << "tempo " << bpm;
    }
    instance->timeInfoAvailable = false;
    ASSERT_TRUE(renderBlock(kBlock));
    instance->timeInfoAvailable = true;
    instance->setParameter(27, 0.0f);
    expectSoundAgain("nonsense tempi");
}

// A busy host's threads at once: audio, automation (with stray values), a user interface that
// polls every text and value, and the host's own thread switching programs. Under
// ThreadSanitizer this shows the sharing race-free through the real entry point.
TEST_F(HostileHost, ThreadsOfABusyHostAtOnce)
{
    std::atomic<bool> stop{false};
    std::atomic<long> badSamples{0};
    std::atomic<long> blocks{0};
    std::thread audio(
        [&]
        {
            std::vector<float> inL(256), inR(256), outL(256), outR(256);
            for (int n = 0; n < 256; ++n)
                inL[n] = inR[n] = 0.5f * std::sin(0.07f * static_cast<float>(n));
            float* inputs[2] = {inL.data(), inR.data()};
            float* outputs[2] = {outL.data(), outR.data()};
            while (!stop.load())
            {
                instance->processReplacing(inputs, outputs, 256);
                for (int n = 0; n < 256; ++n)
                    if (!std::isfinite(outL[n]) || !std::isfinite(outR[n]))
                        badSamples.fetch_add(1);
                blocks.fetch_add(1);
            }
        });
    std::thread automation(
        [&]
        {
            std::mt19937 random(5);
            const float odd[] = {kNaN, -1.0f, 2.0f, 1e30f};
            while (!stop.load())
            {
                const VstInt32 index = static_cast<VstInt32>(random() % 37) - 1;
                const float value = random() % 8 == 0 ? odd[random() % 4]
                                                      : static_cast<float>(random() % 1001) / 1000;
                instance->setParameter(index, value);
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
    std::thread userInterface(
        [&]
        {
            char text[256];
            VstInt32 index = 0;
            while (!stop.load())
            {
                for (VstInt32 opcode : {VstInt32(effGetParamDisplay), VstInt32(effGetParamLabel),
                                        VstInt32(effGetParamName), VstInt32(effGetProgramName),
                                        VstInt32(effGetEffectName)})
                    instance->dispatch(opcode, index, 0, text);
                (void)instance->getParameter(index);
                (void)instance->dispatch(effGetProgram);
                instance->dispatch(effEditIdle);
                index = (index + 1) % 35;
            }
        });

    std::mt19937 random(6);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < end)
    {
        instance->dispatch(effBeginSetProgram);
        instance->setProgram(static_cast<VstInt32>(random() % 18) - 1);
        instance->dispatch(effEndSetProgram);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    stop.store(true);
    for (std::thread* t : {&audio, &automation, &userInterface})
        t->join();
    EXPECT_GT(blocks.load(), 10);
    EXPECT_EQ(badSamples.load(), 0);
    expectSoundAgain("a busy host");
}
